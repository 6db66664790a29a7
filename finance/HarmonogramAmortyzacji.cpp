#include "finance/HarmonogramAmortyzacji.h"

#include <cmath>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "finance/Pieniadze.h"

namespace drogowid {
namespace {

std::string KwotaWSiatce(int64_t kwota) {
  const std::string t = KwotaTekst(kwota);
  return kwota < 0 ? "<font color=\"clRed\">" + t + "</font>" : t;
}

}  // namespace

HarmonogramAmortyzacji::HarmonogramAmortyzacji(const TDaneAmortyzacji& blok) : blok_(blok) {
  data = Dzis();
  wartosc = static_cast<double>(blok_.WartoscPoczatkowa()) / 10000.0;
  miesiace = blok_.Miesiace();
  // A block that never held a date keeps the edit's default of today.
  if (blok_.DataPoczatkowa() != 0) data = blok_.DataPoczatkowa();
  wyczyscWidoczny = blok_.MaHarmonogram();
  // The car's "licz amortyzację" sets the flag before any plan exists: rows that were never
  // computed (no date on the first) are not shown as a plan.
  if (blok_.MaHarmonogram() && blok_.LiczbaOdpisow() > 0 && blok_.Odpis(1).data != 0)
    WypelnijSiatke();
}

void HarmonogramAmortyzacji::WypelnijSiatke() {
  siatkaWidoczna = blok_.MaHarmonogram();
  const int n = blok_.LiczbaOdpisow();
  siatka.assign(static_cast<size_t>(n) + 1, std::vector<std::string>(4));
  siatka[0] = {"odpis nr", "data", "kwota", "pozostaje"};
  for (int k = 1; k <= n; ++k) {
    const TOdpisAmortyzacji o = blok_.Odpis(k);
    siatka[static_cast<size_t>(k)] = {std::to_string(k), DataCzerwona(o.data),
                                      KwotaWSiatce(o.kwota), KwotaWSiatce(o.pozostaje)};
  }
}

void HarmonogramAmortyzacji::Przelicz() {
  // Beyond this the value would not fit the money units of the block.
  if (!(std::fabs(wartosc) < 1e14)) Blad(cp("Zbyt duża wartość początkowa!"));
  const double m = std::trunc(miesiace);
  const int n = m < 2                                    ? 0
                : m > TDaneAmortyzacji::kMaksOdpisow + 1 ? TDaneAmortyzacji::kMaksOdpisow + 1
                                                         : static_cast<int>(m);
  if (!PrzeliczAmortyzacje(blok_, data, NaJednostki(wartosc), n)) return;
  WypelnijSiatke();
}

std::string HarmonogramAmortyzacji::OpisWydruku() const {
  std::string opis = "<textfont>";
  if (!srodek.empty()) opis += cp("Samochód: <b>") + srodek + "</b><br>";
  return opis + Formatuj(cp("Wartość początkowa: %m, w ewidencji od %s, %d miesięcy"),
                         Kwota{blok_.WartoscPoczatkowa()}, DataKrotko(blok_.DataPoczatkowa()),
                         blok_.Miesiace());
}

bool HarmonogramAmortyzacji::Zapisz() {
  if (!siatkaWidoczna) Blad("Najpierw przelicz raty!");
  if (!Potwierdz(cp("Czy wprowadzić wyświetloną tabelę amortyzacji?"))) return false;
  blok_.UstawHarmonogram(true);
  return true;
}

bool HarmonogramAmortyzacji::Wyczysc() {
  if (!Potwierdz(cp("Czy na pewno usunąć wszystkie wprowadzone dane o amortyzacji?"), true))
    return false;
  blok_.Wyczysc();
  return true;
}

}  // namespace drogowid
