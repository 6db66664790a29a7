#include "app/KlasyProgramu.h"

#include "store/RejestrKlas.h"
#include "vehicles/KlasySamochodow.h"

namespace drogowid {

void RejestrujKlasyProgramu() {
  RejestrujKlasyMagazynu();
  RejestrujKlasySamochodow();
}

}  // namespace drogowid
