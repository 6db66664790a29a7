#include "cli/Konsola.h"
#include "store/RejestrKlas.h"

namespace drogowid::cli {

void RejestrujWszystkieKlasy() {
  static bool zrobione = false;
  if (zrobione) return;
  zrobione = true;
  RejestrujKlasyMagazynu();
}

}  // namespace drogowid::cli
