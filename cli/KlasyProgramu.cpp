#include "cli/Konsola.h"
#include "store/RejestrKlas.h"
#include "vehicles/KlasySamochodow.h"

namespace drogowid::cli {

void RejestrujWszystkieKlasy() {
  static bool zrobione = false;
  if (zrobione) return;
  zrobione = true;
  RejestrujKlasyMagazynu();
  RejestrujKlasySamochodow();
}

}  // namespace drogowid::cli
