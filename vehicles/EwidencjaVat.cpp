#include "vehicles/EwidencjaVat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "store/QpdList.h"
#include "store/Ustawienia.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

const char* const kSekcja = "Drogowid\\EwidencjaVAT";
// The taxpayer confirms the odometer at the end of each settlement period.
const char* const kPotwierdzaPodatnik = " (potwierdza podatnik)";

double Dzien(double data) {
  return std::floor(data);
}

std::string Km(int64_t km) {
  return Formatuj("%.0n km", static_cast<double>(km));
}

std::string KluczWlasciciela(const TSamochod& s) {
  std::string klucz;
  for (char c : s.Wlasciciel.NIP)
    if (c >= '0' && c <= '9') klucz += c;
  return klucz.empty() ? s.Wlasciciel.Nazwa : klucz;
}

}  // namespace

std::string KierowcaSamochodu(const TSamochod& samochod) {
  const TDane& u = samochod.Uzytkownik;
  return !u.ImieNazwisko.empty() ? u.ImieNazwisko : u.Nazwa;
}

bool OkresEwidencji(const std::string& tekst, double& od, double& doDnia) {
  if (tekst.size() != 6) return false;
  for (size_t i = 0; i < 4; ++i)
    if (tekst[i] < '0' || tekst[i] > '9') return false;
  const int rok = std::atoi(tekst.substr(0, 4).c_str());
  if (rok < 1900) return false;
  int pierwszy = 0, ile = 0;
  if ((tekst[4] == 'K' || tekst[4] == 'k') && tekst[5] >= '1' && tekst[5] <= '4') {
    pierwszy = (tekst[5] - '1') * 3 + 1;
    ile = 3;
  } else if (tekst[4] >= '0' && tekst[4] <= '1' && tekst[5] >= '0' && tekst[5] <= '9') {
    pierwszy = std::atoi(tekst.substr(4, 2).c_str());
    ile = 1;
    if (pierwszy < 1 || pierwszy > 12) return false;
  } else {
    return false;
  }
  od = KodujDate(rok, pierwszy, 1);
  doDnia = OstatniDzienMiesiaca(KodujDate(rok, pierwszy + ile - 1, 1));
  return true;
}

bool RozliczeniaKwartalne(const TSamochod& samochod) {
  return ReadSetting(kSekcja, KluczWlasciciela(samochod), "M") == "K";
}

void UstawRozliczeniaKwartalne(const TSamochod& samochod, bool kwartalne) {
  WriteSetting(kSekcja, KluczWlasciciela(samochod), kwartalne ? "K" : "M");
}

EwidencjaVat::EwidencjaVat(const TSamochod& samochod, double od, double doDnia, bool kwartalne)
    : samochod_(samochod), od_(Dzien(od)), do_(Dzien(doDnia)) {
  const double poczatek = Dzien(samochod.MDate[kElementPoczatkuEwidencji]);
  const double koniec = Dzien(samochod.MDate[kElementKoncaEwidencji]);
  if (poczatek == 0) {
    braki_.push_back(cp("nie podano dnia rozpoczęcia ewidencji przebiegu samochodu"));
    return;
  }
  tQpdList* lista = samochod.Przejazdy.get();
  for (int i = 0; lista && i < lista->N(); ++i) {
    const auto* t = dynamic_cast<const TStalaTrasa*>(lista->Get(i));
    if (!t) continue;
    if (t->Date[1] == 0) {
      if (!t->Bool[1])
        braki_.push_back(cp("przejazd \"") + t->Str[1] + cp("\": brak daty wyjazdu"));
      continue;
    }
    przejazdy_.push_back(t);
  }
  std::stable_sort(przejazdy_.begin(), przejazdy_.end(), [](const auto* a, const auto* b) {
    return Dzien(a->Date[1]) < Dzien(b->Date[1]);
  });

  // Each entry is confirmed by its driver and each period's end by the taxpayer: both sign
  // in the last column.
  tabela_.push_back(
      {"lp", "data", "cel wyjazdu", cp("trasa (skąd – dokąd)"), "km", "kierowca", "podpis"});
  const double koniecZakresu = koniec != 0 ? std::min(do_, koniec) : do_;
  // The settlement periods that meet the printed range, each closed by its odometer row.
  double okres = kwartalne ? PoczatekKwartalu(od_) : PierwszyDzienMiesiaca(od_);
  int numer = 0;
  size_t j = 0;
  while (okres <= do_) {
    const double koniecOkresu = kwartalne ? KoniecKwartalu(okres) : OstatniDzienMiesiaca(okres);
    int64_t kmOkresu = 0;
    for (; j < przejazdy_.size() && Dzien(przejazdy_[j]->Date[1]) <= koniecOkresu; ++j) {
      const TStalaTrasa& t = *przejazdy_[j];
      const double d = Dzien(t.Date[1]);
      if (d < poczatek || (koniec != 0 && d > koniec)) continue;
      const bool wZakresie = d >= od_ && d <= koniecZakresu;
      if (t.Bool[1]) {
        if (wZakresie) {
          ++prywatne_;
          kmPrywatne_ += t.Int[1];
        }
        continue;
      }
      ++numer;
      if (!wZakresie) continue;
      const std::string opis = Formatuj(cp("przejazd nr %d z %s: "), numer, DataKrotko(d));
      const auto komorki = KomorkiPrzejazduEwidencji(t, opis, braki_);
      if (t.Str[kElementKierowcy].empty()) braki_.push_back(opis + cp("brak kierowcy"));
      tabela_.push_back({std::to_string(numer), DataKrotko(d), komorki.cel, komorki.trasa,
                         std::to_string(t.Int[1]), t.Str[kElementKierowcy], ""});
      kmOkresu += t.Int[1];
      kmSluzbowe_ += t.Int[1];
    }
    if (koniecOkresu <= koniecZakresu && koniecOkresu >= poczatek)
      tabela_.push_back({"", DataKrotko(koniecOkresu),
                         cp("<b>koniec okresu rozliczeniowego</b>") + kPotwierdzaPodatnik,
                         "stan licznika: " + Km(LicznikNaKoniec(koniecOkresu)),
                         std::to_string(kmOkresu), "", ""});
    okres = koniecOkresu + 1;
  }
  if (koniec != 0 && koniec >= od_ && koniec <= do_)
    tabela_.push_back({"", DataKrotko(koniec), cp("<b>koniec ewidencji</b>") + kPotwierdzaPodatnik,
                       "stan licznika: " + Km(LicznikNaKoniec(koniec)), "", "", ""});
  tabela_.push_back(
      {"", "", cp("<b>razem przejazdy służbowe</b>"), "", std::to_string(kmSluzbowe_), "", ""});
  tabela_.push_back({"", "", cp("przejazdy prywatne (poza ewidencją)"),
                     LiczbaZOdmiana("%d %s", "przejazd", "przejazdy", cp("przejazdów"), prywatne_),
                     std::to_string(kmPrywatne_), "", ""});
}

int64_t EwidencjaVat::LicznikNaKoniec(double dzien) const {
  const double poczatek = Dzien(samochod_.MDate[kElementPoczatkuEwidencji]);
  int64_t licznik = samochod_.MInt[kElementLicznikaNaPoczatek];
  for (const auto* t : przejazdy_) {
    const double d = Dzien(t->Date[1]);
    if (d >= poczatek && d <= dzien) licznik += t->Int[1];
  }
  return licznik;
}

KomorkiPrzejazdu KomorkiPrzejazduEwidencji(const TStalaTrasa& t, const std::string& opis,
                                           std::vector<std::string>& braki) {
  KomorkiPrzejazdu k{!t.Str[6].empty() ? t.Str[6] : t.Str[5], t.Str[3] + cp(" – ") + t.Str[4]};
  if (k.cel.empty()) braki.push_back(opis + cp("brak celu wyjazdu"));
  if (t.Str[3].empty() || t.Str[4].empty()) braki.push_back(opis + cp("brak trasy"));
  if (t.Int[1] <= 0) braki.push_back(opis + cp("brak liczby kilometrów"));
  return k;
}

void ZglosBrakiEwidencji(const std::string& nazwa, const std::vector<std::string>& braki) {
  if (braki.empty()) return;
  std::string tekst = nazwa + cp(" jest niepełna. Uzupełnij przed wydrukiem:");
  for (const auto& b : braki) tekst += "\r\n- " + b;
  throw Wyjatek(tekst);
}

void EwidencjaVat::SprawdzOkres(double dzis) const {
  // A period still running has no odometer at its end yet; one wholly outside the record
  // would print an empty record.
  const std::string okres = DataKrotko(od_) + " - " + DataKrotko(do_);
  Sprawdz(do_ >= Dzien(dzis),
          cp("Okres ") + okres +
              cp(" jeszcze się nie zakończył: ewidencję za niego można wydrukować od ") +
              DataKrotko(do_ + 1) + ".");
  const double poczatek = Dzien(samochod_.MDate[kElementPoczatkuEwidencji]);
  const double koniec = Dzien(samochod_.MDate[kElementKoncaEwidencji]);
  Sprawdz(poczatek != 0 && do_ < poczatek,
          cp("Ewidencja przebiegu samochodu ") + samochod_.MStr[1] + cp(" zaczyna się ") +
              DataKrotko(poczatek) + cp(": okres ") + okres + cp(" jest wcześniejszy."));
  Sprawdz(koniec != 0 && od_ > koniec, cp("Ewidencja przebiegu samochodu ") + samochod_.MStr[1] +
                                           cp(" zakończyła się ") + DataKrotko(koniec) +
                                           cp(": okres ") + okres + cp(" jest późniejszy."));
}

void EwidencjaVat::SprawdzKompletnosc() const {
  ZglosBrakiEwidencji(cp("Ewidencja przebiegu pojazdu ") + samochod_.MStr[1], braki_);
}

OpisWydruku EwidencjaVat::Wydruk() const {
  OpisWydruku o;
  o.nazwa = "Ewidencja przebiegu pojazdu";
  o.tytul = "<titlefont>" + o.nazwa;
  const double koniec = samochod_.MDate[kElementKoncaEwidencji];
  o.podtytul = "numer rejestracyjny: <b>" + samochod_.MStr[1] + "</b>, ewidencja od " +
               DataKrotko(samochod_.MDate[kElementPoczatkuEwidencji]) +
               (koniec != 0 ? " do " + DataKrotko(koniec) : std::string()) +
               cp(", stan licznika na początek ewidencji: ") +
               Km(samochod_.MInt[kElementLicznikaNaPoczatek]) + "<br>okres: " + DataKrotko(od_) +
               " - " + DataKrotko(do_);
  o.kolumnaRozciagana = 2;
  o.kolumnyStale = {0, 1, 4};
  o.poziomo = false;
  return o;
}

}  // namespace drogowid
