#include "finance/ui/WydrukiFinansow.h"

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "finance/HarmonogramAmortyzacji.h"
#include "finance/KalkulatorKredytu.h"
#include "reports/ZnacznikiRaportu.h"
#include "reports/ui/Wydruki.h"

namespace drogowid {
namespace {

std::string Stopka() {
  return cp("Drogowid - ewidencja samochodów firmowych");
}

}  // namespace

bool DrukujInformacjeKredytu(const KalkulatorKredytu& k) {
  return DrukujTekst("Informacje o kredycie",
                     cp("<titlefont>Informacje o kredycie<textfont>\r\n\r\n") +
                         TekstDoHtmlRaportu(k.TekstInformacji()));
}

bool DrukujHarmonogramKredytu(const KalkulatorKredytu& k) {
  std::vector<std::string> wiersze = WierszeHarmonogramu(TekstDoHtmlRaportu(k.TekstHarmonogramu()));
  UstawieniaTabeli u;
  u.nazwa = cp("Harmonogram spłat");
  u.tytul = cp("<titlefont>Harmonogram spłat");
  u.naglowekLewy = TekstDoHtmlRaportu(k.TekstInformacji());
  u.podzialNaglowka = 80;
  u.wierszPodsumowania = true;
  u.wciecieX = 10;
  u.biurowy = true;
  return DrukujTabele(wiersze, u);
}

bool DrukujHarmonogramAmortyzacji(const HarmonogramAmortyzacji& h, const std::string& opis) {
  std::vector<std::vector<std::string>> siatka = h.siatka;
  for (auto& wiersz : siatka)
    for (size_t j = 1; j < wiersz.size(); ++j) wiersz[j] = "<right>" + wiersz[j];
  std::vector<std::string> wiersze;
  TabelaDoWierszy(siatka, &wiersze);
  UstawieniaTabeli u;
  u.nazwa = cp("Harmonogram amortyzacji");
  u.tytul = cp("<titlefont>Harmonogram amortyzacji środka trwałego");
  u.podtytul = opis;
  u.stopka = Stopka() + ", " + DataDlugo(Dzis());
  u.wciecieX = 10;
  return DrukujTabele(wiersze, u);
}

}  // namespace drogowid
