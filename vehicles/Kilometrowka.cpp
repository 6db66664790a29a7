#include "vehicles/Kilometrowka.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "vehicles/EwidencjaVat.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"
#include "vehicles/WierszeDanych.h"

namespace drogowid {
namespace {

constexpr char kStawkiWbudowane[] =
#include "StawkiKilometrowki.inc"
    ;

constexpr int kLimitPojemnosci = 900;  // cm³: up to it the lower car rate

struct NazwaStawki {
  const char* klucz;
  RodzajStawki rodzaj;
};
constexpr NazwaStawki kNazwyStawek[] = {{"samochod_do_900", RodzajStawki::SamochodDo900},
                                        {"samochod_powyzej_900", RodzajStawki::SamochodPowyzej900},
                                        {"motocykl", RodzajStawki::Motocykl},
                                        {"motorower", RodzajStawki::Motorower}};

double Dzien(double data) {
  return std::floor(data);
}

std::optional<RodzajStawki> CzytajRodzaj(const std::string& t) {
  for (const auto& n : kNazwyStawek)
    if (TenSamTekst(t, n.klucz)) return n.rodzaj;
  return std::nullopt;
}

// The rate kind of the car; nothing for a car without its engine capacity.
std::optional<RodzajStawki> RodzajStawkiSamochodu(const TSamochod& s) {
  switch (RodzajPojazduSamochodu(s)) {
    case RodzajPojazdu::Motocykl:
      return RodzajStawki::Motocykl;
    case RodzajPojazdu::Motorower:
      return RodzajStawki::Motorower;
    case RodzajPojazdu::Samochod:
      break;
  }
  if (s.MInt[1] <= 0) return std::nullopt;
  return s.MInt[1] <= kLimitPojemnosci ? RodzajStawki::SamochodDo900
                                       : RodzajStawki::SamochodPowyzej900;
}

int64_t StawkaSamochodu(const TSamochod& s, const std::vector<StawkaUstawowa>& stawki,
                        double dzien) {
  const auto rodzaj = RodzajStawkiSamochodu(s);
  if (!rodzaj) return 0;
  const int64_t ustawowa = StawkaWTabeli(stawki, *rodzaj, dzien);
  const int64_t wlasna = s.MCur[5];
  return wlasna > 0 && ustawowa > 0 ? std::min(wlasna, ustawowa) : ustawowa;
}

std::string Km(int64_t km) {
  return Formatuj("%.0n km", static_cast<double>(km));
}

// The rate as used, to the ten-thousandth that the regulations give (0,8358 zł/km), with
// at least two decimals.
std::string ZaKm(int64_t stawka) {
  std::string t = Formatuj("%.4n", static_cast<double>(stawka) / 10000);
  for (int i = 0; i < 2 && t.back() == '0'; ++i) t.pop_back();
  return t + cp(" zł/km");
}

}  // namespace

bool JestKilometrowka(const TSamochod& samochod) {
  return samochod.MBool[kElementPrywatnegoPojazdu];
}

RodzajPojazdu RodzajPojazduSamochodu(const TSamochod& samochod) {
  switch (samochod.MInt[kElementRodzajuPojazdu]) {
    case static_cast<int>(RodzajPojazdu::Motocykl):
      return RodzajPojazdu::Motocykl;
    case static_cast<int>(RodzajPojazdu::Motorower):
      return RodzajPojazdu::Motorower;
    default:
      return RodzajPojazdu::Samochod;
  }
}

void UstawRodzajPojazdu(TSamochod& samochod, RodzajPojazdu rodzaj) {
  samochod.MInt[kElementRodzajuPojazdu] = static_cast<int32_t>(rodzaj);
}

std::string NazwaRodzajuPojazdu(RodzajPojazdu rodzaj) {
  switch (rodzaj) {
    case RodzajPojazdu::Motocykl:
      return "motocykl";
    case RodzajPojazdu::Motorower:
      return "motorower";
    case RodzajPojazdu::Samochod:
      break;
  }
  return cp("samochód osobowy");
}

std::vector<StawkaUstawowa> CzytajStawkiKilometrowki(const std::string& tekst,
                                                     const std::string& zrodlo,
                                                     std::vector<std::string>* bledy) {
  std::vector<StawkaUstawowa> wynik;
  const std::vector<std::string> linie = PodzielNaLinie(tekst);
  for (size_t i = 0; i < linie.size(); ++i) {
    const int numer = static_cast<int>(i) + 1;
    const std::string linia = Przyciety(linie[i]);
    if (linia.empty() || linia[0] == '#' || ZaczynaSie("od;", linia)) continue;
    const auto od = CzytajDzienDanych(Przyciety(PoleTekstu(';', 1, linia)));
    const auto rodzaj = CzytajRodzaj(Przyciety(PoleTekstu(';', 2, linia)));
    const auto stawka = CzytajLiczbeDanych(Przyciety(PoleTekstu(';', 3, linia)));
    if (od && rodzaj && stawka && PoleTekstu(';', 4, linia).empty()) {
      wynik.push_back({*od, *rodzaj, *stawka});
    } else if (bledy) {
      bledy->push_back(Formatuj(cp("plik stawek %s, wiersz %d: niepoprawny wiersz \"%s\""), zrodlo,
                                numer, linia));
    }
  }
  return wynik;
}

std::vector<StawkaUstawowa> StawkiKilometrowki(std::vector<std::string>* bledy) {
  auto stawki = CzytajStawkiKilometrowki(kStawkiWbudowane, kPlikStawekKilometrowki, bledy);
  const std::string plik = ProgramFolder() + kPlikStawekKilometrowki;
  if (const auto tekst = CzytajPlikJesliJest(plik)) {
    const auto wlasne = CzytajStawkiKilometrowki(*tekst, plik, bledy);
    stawki.insert(stawki.end(), wlasne.begin(), wlasne.end());
  }
  return stawki;
}

int64_t StawkaWTabeli(const std::vector<StawkaUstawowa>& stawki, RodzajStawki rodzaj,
                      double dzien) {
  // The latest row not after the day; of rows of one day the one read last.
  const StawkaUstawowa* najlepsza = nullptr;
  for (const auto& s : stawki)
    if (s.rodzaj == rodzaj && s.od <= Dzien(dzien) && (!najlepsza || s.od >= najlepsza->od))
      najlepsza = &s;
  return najlepsza ? najlepsza->stawka : 0;
}

int64_t StawkaKilometrowki(const TSamochod& samochod, double dzien) {
  return StawkaSamochodu(samochod, StawkiKilometrowki(), dzien);
}

Kilometrowka::Kilometrowka(const TSamochod& samochod, double od, double doDnia)
    : samochod_(samochod), od_(Dzien(od)), do_(Dzien(doDnia)) {
  const TDane& u = samochod.Uzytkownik;
  if (!JestKilometrowka(samochod))
    braki_.push_back(cp("samochód nie jest oznaczony jako prywatny pojazd pracownika"));
  if (u.ImieNazwisko.empty() && u.Nazwa.empty())
    braki_.push_back(cp("brak imienia i nazwiska użytkownika"));
  if (u.Adres.empty() || u.Miasto.empty()) braki_.push_back(cp("brak adresu użytkownika"));
  if (samochod.MInt[kElementRodzajuPojazdu] < 0 || samochod.MInt[kElementRodzajuPojazdu] > 2)
    braki_.push_back(
        Formatuj(cp("nieznany rodzaj pojazdu (%d)"), samochod.MInt[kElementRodzajuPojazdu]));
  else if (!RodzajStawkiSamochodu(samochod))
    braki_.push_back(cp("brak pojemności silnika"));
  const auto stawki = StawkiKilometrowki(&braki_);

  // The business trips from the first day of the month of `od`: the cap counts the whole
  // month even when the range starts inside it.
  std::vector<std::pair<double, int>> przejazdy;
  tQpdList* lista = samochod.Przejazdy.get();
  for (int i = 0; lista && i < lista->N(); ++i) {
    const auto* t = dynamic_cast<const TStalaTrasa*>(lista->Get(i));
    if (!t || t->Bool[1]) continue;
    const double d = Dzien(t->Date[1]);
    if (d == 0) {
      braki_.push_back(cp("przejazd \"") + t->Str[1] + cp("\": brak daty wyjazdu"));
      continue;
    }
    if (d >= PierwszyDzienMiesiaca(od_) && d <= do_) przejazdy.emplace_back(d, i);
  }
  std::stable_sort(przejazdy.begin(), przejazdy.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  tabela_.push_back({"lp", "data", "cel wyjazdu", cp("trasa (skąd – dokąd)"), "km",
                     "stawka za 1 km", cp("kwota")});
  const int64_t limit = samochod.MInt[8];
  double miesiac = 0;
  int64_t kmMiesiaca = 0;
  int64_t kwotaRazem = 0;
  int numer = 0;
  for (const auto& [d, i] : przejazdy) {
    if (PierwszyDzienMiesiaca(d) != miesiac) {
      miesiac = PierwszyDzienMiesiaca(d);
      kmMiesiaca = 0;
    }
    const auto& t = static_cast<const TStalaTrasa&>(*lista->Get(i));
    PozycjaKilometrowki p;
    p.indeks = i;
    p.dzien = d;
    p.km = std::max<int64_t>(t.Int[1], 0);
    if (limit > 0) p.kmPonadLimit = std::clamp<int64_t>(kmMiesiaca + p.km - limit, 0, p.km);
    kmMiesiaca += p.km;
    p.stawka = StawkaSamochodu(samochod, stawki, d);
    p.kwota = ZaokraglijDoGroszy((p.km - p.kmPonadLimit) * p.stawka);
    if (d < od_) continue;

    ++numer;
    const std::string opis = Formatuj(cp("przejazd nr %d z %s: "), numer, DataKrotko(d));
    const auto komorki = KomorkiPrzejazduEwidencji(t, opis, braki_);
    if (p.stawka == 0 && RodzajStawkiSamochodu(samochod))
      braki_.push_back(opis + cp("brak stawki za 1 km obowiązującej w tym dniu"));
    const int64_t pelna = ZaokraglijDoGroszy(p.km * p.stawka);
    tabela_.push_back({std::to_string(numer), DataKrotko(d), komorki.cel, komorki.trasa,
                       std::to_string(p.km), p.stawka ? ZaKm(p.stawka) : "", KwotaTekst(pelna)});
    kmRazem_ += p.km;
    kmPonadLimit_ += p.kmPonadLimit;
    kwotaRazem += pelna;
    razem_ += p.kwota;
    pozycje_.push_back(p);
  }
  kwotaPonadLimit_ = kwotaRazem - razem_;

  tabela_.push_back({"", "", cp("<b>razem przejazdy służbowe</b>"), "", std::to_string(kmRazem_),
                     "", KwotaTekst(kwotaRazem)});
  if (limit > 0) {
    tabela_.push_back({"", "", cp("ponad ryczałt miesięczny (nie podlega zwrotowi)"),
                       cp("limit: ") + Km(limit), std::to_string(kmPonadLimit_), "",
                       KwotaTekst(-kwotaPonadLimit_)});
    tabela_.push_back({"", "", cp("<b>do zwrotu</b>"), "", std::to_string(kmRazem_ - kmPonadLimit_),
                       "", KwotaTekst(razem_)});
  }
}

void Kilometrowka::SprawdzKompletnosc() const {
  ZglosBrakiEwidencji(cp("Ewidencja przebiegu pojazdu (kilometrówka) ") + samochod_.MStr[1],
                      braki_);
}

OpisWydruku Kilometrowka::Wydruk() const {
  const TDane& u = samochod_.Uzytkownik;
  OpisWydruku o;
  o.nazwa = cp("Kilometrówka");
  o.tytul = cp("<titlefont>Ewidencja przebiegu pojazdu niebędącego własnością pracodawcy");
  const std::string osoba = !u.ImieNazwisko.empty() ? u.ImieNazwisko : u.Nazwa;
  std::string pojazd = NazwaRodzajuPojazdu(RodzajPojazduSamochodu(samochod_)) +
                       ", numer rejestracyjny: <b>" + samochod_.MStr[1] + "</b>";
  if (samochod_.MInt[1] > 0)
    pojazd += cp(", pojemność silnika: ") +
              Formatuj("%.0n", static_cast<double>(samochod_.MInt[1])) + " cm3";
  int rok = 0, mies = 0, dzien = 0;
  DekodujDate(od_, rok, mies, dzien);
  const bool caly = od_ == PierwszyDzienMiesiaca(od_) && do_ == OstatniDzienMiesiaca(od_);
  const std::string okres =
      caly ? cp("miesiąc: <b>") + NazwaMiesiaca(mies) + " " + std::to_string(rok)
           : "okres: <b>" + DataKrotko(od_) + " - " + DataKrotko(do_);
  o.podtytul = cp("imię i nazwisko: <b>") + osoba + cp("</b>, adres: ") + AddressLine(u) + "<br>" +
               pojazd + "<br>" + okres + "</b>";
  if (samochod_.MInt[8] > 0) o.podtytul += cp(", ryczałt miesięczny: ") + Km(samochod_.MInt[8]);
  // The employer approves the record: its name and details beside the signature, a line
  // to write them in when the car names no owner.
  const TDane& f = samochod_.Wlasciciel;
  std::string pracodawca =
      cp("pracodawca: <b>") +
      (f.Nazwa.empty() ? std::string("........................................") : f.Nazwa) +
      "</b>";
  if (!AddressLine(f).empty()) pracodawca += ", " + AddressLine(f);
  if (!f.NIP.empty()) pracodawca += ", NIP: " + f.NIP;
  o.zamkniecie = cp("Kwota do zwrotu: <b>") + KwotaTekst(razem_) +
                 cp("</b><br><br><br>.................................... (podpis pracownika)"
                    "          .................................... (zatwierdził za "
                    "pracodawcę)<br>") +
                 pracodawca;
  o.kolumnaRozciagana = 2;
  o.kolumnyStale = {0, 1, 4, 5, 6};
  o.poziomo = false;
  return o;
}

int UzupelnijKosztyZKilometrowki(TSamochod& samochod, double od, double doDnia) {
  if (!JestKilometrowka(samochod))
    throw Wyjatek(cp("Samochód ") + samochod.MStr[1] +
                  cp(" nie jest prywatnym pojazdem pracownika: koszty przejazdów nie są "
                     "liczone z kilometrówki."));
  const Kilometrowka k(samochod, od, doDnia);
  tQpdList* lista = samochod.Przejazdy.get();
  auto przejazd = [&](const PozycjaKilometrowki& p) -> TStalaTrasa& {
    return static_cast<TStalaTrasa&>(*lista->Get(p.indeks));
  };
  std::vector<const PozycjaKilometrowki*> doZmiany;
  int zapisane = 0;
  for (const auto& p : k.Pozycje()) {
    if (p.stawka == 0 || przejazd(p).Cur[1] == p.kwota) continue;
    doZmiany.push_back(&p);
    if (przejazd(p).Cur[1] != 0) ++zapisane;
  }
  bool zastap = false;
  if (zapisane > 0)
    zastap = Potwierdz(
        Formatuj(cp("Przejazdy z zapisanym innym kosztem: %d."), zapisane) +
            cp("\r\nZastąpić zapisane koszty kwotami z kilometrówki? Przy odpowiedzi \"nie\" "
               "uzupełnione zostaną tylko przejazdy bez kosztu."),
        true);
  int zmienione = 0;
  for (const auto* p : doZmiany) {
    TStalaTrasa& t = przejazd(*p);
    if (t.Cur[1] != 0 && !zastap) continue;
    t.Cur[1] = p->kwota;
    ++zmienione;
  }
  return zmienione;
}

}  // namespace drogowid
