#include "vehicles/RozliczeniaSamochodu.h"

#include <algorithm>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/QpdList.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/EwidencjaVat.h"
#include "vehicles/Kilometrowka.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/RozliczeniePodatkowe.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

// How many years before the current one the pick list reaches back.
constexpr int kLatWstecz = 2;

const char* const kKwartaly[] = {"I", "II", "III", "IV"};

std::string KodMiesiaca(int rok, int miesiac) {
  return std::to_string(rok) + (miesiac < 10 ? "0" : "") + std::to_string(miesiac);
}

std::string KodKwartalu(int rok, int kwartal) {
  return std::to_string(rok) + "K" + std::to_string(kwartal);
}

void SprawdzKilometrowke(const TSamochod& samochod) {
  Sprawdz(!JestKilometrowka(samochod),
          cp("Samochód ") + samochod.MStr[1] +
              cp(" nie jest oznaczony jako \"prywatny pojazd pracownika\". Kilometrówkę "
                 "prowadzi się tylko dla prywatnych samochodów pracowników: zaznacz to pole "
                 "w danych samochodu (strona \"Koszty użytkowania\")."));
}

}  // namespace

std::vector<OkresDoWyboru> OkresyDoWyboru(double dzis, bool kwartaly) {
  int rok = 0, miesiac = 0, dzien = 0;
  DekodujDate(dzis, rok, miesiac, dzien);
  std::vector<OkresDoWyboru> okresy;
  for (int r = rok; r >= rok - kLatWstecz; --r)
    for (int m = r == rok ? miesiac : 12; m >= 1; --m) {
      const int kwartal = (m - 1) / 3 + 1;
      // A quarter heads its months: before its last month, or its latest one this year.
      if (kwartaly && (m % 3 == 0 || (r == rok && m == miesiac)))
        okresy.push_back({KodKwartalu(r, kwartal), std::string(kKwartaly[kwartal - 1]) +
                                                       cp(" kwartał ") + std::to_string(r)});
      okresy.push_back({KodMiesiaca(r, m), FormatujDate("mmmm yyyy", KodujDate(r, m, 1))});
    }
  return okresy;
}

std::string PoprzedniOkres(double dzis, bool kwartalne) {
  int rok = 0, miesiac = 0, dzien = 0;
  const double poprzedni = (kwartalne ? PoczatekKwartalu(dzis) : PierwszyDzienMiesiaca(dzis)) - 1;
  DekodujDate(poprzedni, rok, miesiac, dzien);
  return kwartalne ? KodKwartalu(rok, (miesiac - 1) / 3 + 1) : KodMiesiaca(rok, miesiac);
}

bool WybierzOkres(const std::string& podpis, double dzis, bool kwartaly, bool kwartalne, double& od,
                  double& doDnia) {
  const auto okresy = OkresyDoWyboru(dzis, kwartaly);
  const std::string domyslny = PoprzedniOkres(dzis, kwartalne);
  ZadanieWyboru z;
  z.podpis = podpis;
  z.tytul = kwartaly ? cp("Wybierz okres rozliczeniowy:") : cp("Wybierz miesiąc:");
  for (size_t i = 0; i < okresy.size(); ++i) {
    z.pozycje.push_back(okresy[i].kod.find('K') != std::string::npos
                            ? "<b>" + okresy[i].tekst + "</b>"
                            : okresy[i].tekst);
    if (okresy[i].kod == domyslny) z.indeks = static_cast<int>(i);
  }
  const OdpowiedzWyboru odp = Uzytkownik().Wybor(z);
  if (!odp.ok) return false;
  Sprawdz(odp.indeks < 0 || odp.indeks >= static_cast<int>(okresy.size()),
          cp("Nie wybrałeś okresu!"));
  return OkresEwidencji(okresy[static_cast<size_t>(odp.indeks)].kod, od, doDnia);
}

TSamochod* SamochodPrzejazdow(const tQpdList* przejazdy) {
  if (!przejazdy) return nullptr;
  for (TSamochod* samochod : SamochodyListy(Qpd_dm_Samochod().ListaSamochodow))
    if (samochod->Przejazdy.get() == przejazdy) return samochod;
  return nullptr;
}

bool DrukujEwidencjeVat(const TSamochod& samochod) {
  const bool kwartalne = RozliczeniaKwartalne(samochod);
  double od = 0, doDnia = 0;
  if (!WybierzOkres(cp("Ewidencja przebiegu pojazdu ") + samochod.MStr[1], Dzis(), true, kwartalne,
                    od, doDnia))
    return false;
  const EwidencjaVat ewidencja(samochod, od, doDnia, kwartalne);
  ewidencja.SprawdzOkres(Dzis());
  ewidencja.SprawdzKompletnosc();
  DrukujWykaz(ewidencja.Tabela(), ewidencja.Wydruk());
  return true;
}

bool DrukujKilometrowke(const TSamochod& samochod) {
  SprawdzKilometrowke(samochod);
  double od = 0, doDnia = 0;
  if (!WybierzOkres(cp("Kilometrówka ") + samochod.MStr[1], Dzis(), false, false, od, doDnia))
    return false;
  const Kilometrowka kilometrowka(samochod, od, doDnia);
  kilometrowka.SprawdzKompletnosc();
  DrukujWykaz(kilometrowka.Tabela(), kilometrowka.Wydruk());
  return true;
}

int UzupelnijKosztyKilometrowki(TSamochod& samochod) {
  SprawdzKilometrowke(samochod);
  double od = 0, doDnia = 0;
  if (!WybierzOkres(cp("Uzupełnij koszty z kilometrówki ") + samochod.MStr[1], Dzis(), false, false,
                    od, doDnia))
    return 0;
  const int zmienione = UzupelnijKosztyZKilometrowki(samochod, od, doDnia);
  if (zmienione > 0) SaveAll();
  Potwierdz(zmienione == 0
                ? cp("*Żaden koszt przejazdu nie został zmieniony.")
                : LiczbaZOdmiana(cp("*Uzupełniono koszt %d %s z kilometrówki."), "przejazdu",
                                 cp("przejazdów"), cp("przejazdów"), zmienione));
  return zmienione;
}

bool DrukujRozliczeniePodatkowe(const TSamochod* samochod) {
  const double dzis = Dzis();
  int rok = 0, m = 0, d = 0;
  DekodujDate(dzis, rok, m, d);
  ZadanieWyboru z;
  z.podpis =
      cp("Rozliczenie podatkowe ") + (samochod ? samochod->MStr[1] : cp("wszystkich samochodów"));
  z.tytul = "Wybierz rok:";
  for (int r = rok; r > rok - 6; --r) z.pozycje.push_back(std::to_string(r));
  z.indeks = 0;
  const OdpowiedzWyboru odp = Uzytkownik().Wybor(z);
  if (!odp.ok) return false;
  Sprawdz(odp.indeks < 0 || odp.indeks >= static_cast<int>(z.pozycje.size()),
          cp("Nie wybrałeś roku!"));
  const int wybrany = rok - odp.indeks;
  const ZasadyPodatkowe zasady = WczytajZasadyPodatkowe();
  const WydrukRozliczeniaPodatkowego wydruk(Qpd_dm_Samochod().ListaSamochodow, samochod,
                                            KodujDate(wybrany, 1, 1), KodujDate(wybrany, 12, 31),
                                            dzis, zasady);
  DrukujWykaz(wydruk.Tabela(), wydruk.Wydruk());
  return true;
}

bool DrukujVat26(const TSamochod& samochod) {
  const FormularzVat26 formularz(samochod, WczytajZasadyPodatkowe());
  formularz.SprawdzKompletnosc();
  DrukujWykaz(formularz.Tabela(), formularz.Wydruk());
  return true;
}

void WejscieEwidencjaVat() {
  DrukujEwidencjeVat(*WybierzSamochod(cp("Wybierz samochód...")));
}

void WejscieKilometrowka() {
  DrukujKilometrowke(*WybierzSamochod(cp("Wybierz samochód...")));
}

}  // namespace drogowid
