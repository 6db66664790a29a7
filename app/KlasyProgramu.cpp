#include "app/KlasyProgramu.h"

#include "reports/Dziennik.h"
#include "store/RejestrKlas.h"
#include "vehicles/KlasySamochodow.h"

namespace drogowid {

void RejestrujKlasyProgramu() {
  RejestrujKlasyMagazynu();
  RejestrujKlasySamochodow();
  RejestrujKlasyDziennika();
}

}  // namespace drogowid
