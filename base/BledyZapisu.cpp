#include "base/BledyZapisu.h"

#include <algorithm>
#include <vector>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"

namespace drogowid {
namespace {

struct Zbieranie {
  bool wlaczone = false;
  std::vector<std::string> linie;
};

Zbieranie& Stan() {
  static Zbieranie z;
  return z;
}

}  // namespace

void ZacznijZbieracBledyZapisu() {
  Stan().wlaczone = true;
  Stan().linie.clear();
}

void PokazZebraneBledyZapisu() {
  auto& z = Stan();
  z.wlaczone = false;
  if (z.linie.empty()) return;
  std::vector<std::string> linie;
  linie.swap(z.linie);
  PokazListeKomunikatow(cp("Nie udało się zapisać na dysku tych plików. Program działa dalej, "
                           "ale zmian w nich nie zapisze, dopóki na dysku nie będzie miejsca "
                           "albo prawa zapisu:"),
                        cp("Błędy zapisu przy uruchomieniu"), linie);
}

bool ZbieranieBledowZapisu() {
  return Stan().wlaczone;
}

bool ZbierzBladZapisu(const std::string& co, const std::string& powod) {
  auto& z = Stan();
  if (!z.wlaczone) return false;
  const std::string linia = co + ": " + powod;
  if (std::find(z.linie.begin(), z.linie.end(), linia) == z.linie.end()) z.linie.push_back(linia);
  return true;
}

}  // namespace drogowid
