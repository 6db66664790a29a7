#include "vehicles/ui/WydrukWykazow.h"

#include <QPrinter>

#include "reports/OpcjeDruku.h"
#include "reports/ZnacznikiRaportu.h"
#include "reports/ui/Drukarka.h"
#include "reports/ui/Wydruki.h"

namespace drogowid {
namespace {

// Portrait again however the printout ends.
class Orientacja {
 public:
  explicit Orientacja(bool poziomo) : poziomo_(poziomo) {
    if (poziomo_) Drukarka().Drukarka().setPageOrientation(QPageLayout::Landscape);
  }
  ~Orientacja() {
    if (poziomo_) Drukarka().Drukarka().setPageOrientation(QPageLayout::Portrait);
  }
  Orientacja(const Orientacja&) = delete;
  Orientacja& operator=(const Orientacja&) = delete;

 private:
  bool poziomo_;
};

}  // namespace

bool DrukujWykazRekordow(const std::vector<WierszWykazu>& siatka, const OpisWydruku& opis) {
  std::vector<std::string> wiersze;
  TabelaDoWierszy(siatka, &wiersze);
  UstawieniaTabeli u;
  u.wierszNaglowka = true;
  u.wierszPodsumowania = false;
  u.drukujTytul = true;
  u.nazwa = opis.nazwa;
  u.tytul = opis.tytul;
  u.stopka = opis.stopka + " - " + StronaProducenta();
  u.podtytul = opis.podtytul;
  u.tekstKoncowy = opis.zamkniecie;
  u.kolumnaRozciagana = opis.kolumnaRozciagana;
  for (int k : opis.kolumnyStale)
    if (k >= 0 && k < NajwiecejKolumn) u.kolumnyStale.set(static_cast<size_t>(k));
  u.wciecieX = opis.wciecieX;
  u.wciecieY = opis.wciecieY;
  Orientacja orientacja(opis.poziomo);
  return DrukujTabele(wiersze, u);
}

}  // namespace drogowid
