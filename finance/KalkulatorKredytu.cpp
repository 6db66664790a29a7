#include "finance/KalkulatorKredytu.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "finance/Rrso.h"
#include "store/Foldery.h"
#include "store/Konwersje.h"
#include "store/PlikEksportu.h"
#include "store/Poczta.h"
#include "store/Ustawienia.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace {

const std::string kBrak = "(---)";
const char* const kNaglowki[] = {"nr",      "data",        "dzień",      "kapitał",
                                 "odsetki", "suma wpłaty", "suma spłat", "suma odsetek"};
constexpr int kKolumn = 8;
constexpr char kCrLf[] = "\r\n";

// Amounts beyond this many złoty would not fit the money units of the block.
constexpr long double kMaksKwota = 1e14L;

std::string ZbytDuzeLiczby() {
  return cp("Zbyt duże liczby. Podziel sumę kredytu przez tysiąc i operuj na zaokrągleniach.");
}

long double Potega(long double podstawa, int wykladnik) {
  long double wynik = 1;
  long double p = podstawa;
  for (unsigned e = static_cast<unsigned>(wykladnik); e != 0; e >>= 1) {
    if (e & 1u) wynik *= p;
    p *= p;
  }
  return wynik;
}

// A number with at most `maks` and at least `min` decimals, optionally grouped.
std::string Liczba(double wartosc, int min, int maks, bool grupuj) {
  std::string t = Formatuj(grupuj ? "%.*n" : "%.*f", maks, wartosc);
  if (maks > min && t.find(SeparatorDziesietny) != std::string::npos) {
    size_t koniec = t.size();
    const size_t przecinek = t.find(SeparatorDziesietny);
    while (koniec > przecinek + 1 + static_cast<size_t>(min) && t[koniec - 1] == '0') --koniec;
    if (koniec == przecinek + 1) koniec = przecinek;
    t.resize(koniec);
  }
  if (t == "-0") t = "0";
  return t;
}

// Whole part, bounded so that a huge entry cannot overflow an int.
int CzescCalkowita(double wartosc, int granica) {
  if (!(std::fabs(wartosc) < granica)) return wartosc < 0 ? -granica : granica;
  return static_cast<int>(std::trunc(wartosc));
}

int DniOd(double od, double data) {
  return static_cast<int>(std::trunc(data) - std::trunc(od));
}

double CzytajLiczbe(const std::string& nazwa, double domyslna) {
  std::string t = ReadSetting(SekcjaKalkulatora(), nazwa, "");
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.empty()) return domyslna;
  char* koniec = nullptr;
  const double v = std::strtod(t.c_str(), &koniec);
  if (koniec == t.c_str() || *koniec != '\0' || !std::isfinite(v)) return domyslna;
  return v;
}

void ZapiszLiczbe(const std::string& nazwa, double v) {
  char bufor[64];
  std::snprintf(bufor, sizeof bufor, "%.15g", v);
  WriteSetting(SekcjaKalkulatora(), nazwa, bufor);
}

}  // namespace

const std::string& SekcjaKalkulatora() {
  static const std::string sekcja = "Kalkulator\\KalkulatorStopyRzeczywistej";
  return sekcja;
}

std::string& OstatniAdresKredytu() {
  static std::string adres;
  return adres;
}

std::string TekstSumyKredytu(double suma) {
  return Liczba(suma, 0, 2, true) + cp(" zł");
}
std::string TekstIlosciRat(double n) {
  return Liczba(n, 0, 0, false);
}
std::string TekstOprocentowania(double procent) {
  return Liczba(procent, 2, 2, false) + " % p.a.";
}
std::string TekstProwizji(double procent) {
  return Liczba(procent, 0, 1, false) + " %";
}
std::string TekstOplaty(double oplata) {
  return Liczba(oplata, 0, 2, false) + cp(" zł");
}

std::string TekstProcentu(int64_t setneCzesci) {
  std::string t = Formatuj("%.4f", Kwota{setneCzesci});
  const size_t przecinek = t.find(SeparatorDziesietny);
  if (przecinek != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == SeparatorDziesietny) t.pop_back();
  }
  return t + " %";
}

KalkulatorKredytu::KalkulatorKredytu() : KalkulatorKredytu(TDaneKredytu()) {}

KalkulatorKredytu::KalkulatorKredytu(const TDaneKredytu& blok)
    : lbProwizja(kBrak),
      lbDoWziecia(kBrak),
      lbKredytProcent(kBrak),
      lbKosztCalkowity(kBrak),
      lbStopaRzeczywista(kBrak),
      lbKosztCalkProc(kBrak),
      lbRrso(kBrak),
      blok_(blok) {
  parametry.data = Dzis();
}

void KalkulatorKredytu::WczytajZapamietane() {
  parametry.iloscRat = CzytajLiczbe("ceKredytIloscRat_Value", parametry.iloscRat);
  parametry.suma = CzytajLiczbe("ceKredytKwota_Value", parametry.suma);
  parametry.procent = CzytajLiczbe("ceKredytProcent_Value", parametry.procent);
  parametry.oplata = CzytajLiczbe("ceOplata_Value", parametry.oplata);
  parametry.prowizja = CzytajLiczbe("ceProwizja_Value", parametry.prowizja);
}

void KalkulatorKredytu::ZapiszZapamietane() const {
  ZapiszLiczbe("ceKredytIloscRat_Value", parametry.iloscRat);
  ZapiszLiczbe("ceKredytKwota_Value", parametry.suma);
  ZapiszLiczbe("ceKredytProcent_Value", parametry.procent);
  ZapiszLiczbe("ceOplata_Value", parametry.oplata);
  ZapiszLiczbe("ceProwizja_Value", parametry.prowizja);
}

FormulaSplaty RozpoznajFormule(const TDaneKredytu& blok, FormulaSplaty domyslna) {
  // The kind is not stored: it shows in the entries. A credit line repays capital only at
  // the end, decreasing instalments the same capital each time, fixed ones a growing one.
  const int n = blok.LiczbaRat();
  if (n < 2) return domyslna;
  bool bezKapitalu = true, rowny = true;
  const int64_t pierwszy = blok.Rata(1).kapital;
  for (int k = 1; k < n; ++k) {
    const int64_t kapital = blok.Rata(k).kapital;
    bezKapitalu = bezKapitalu && kapital == 0;
    rowny = rowny && std::llabs(kapital - pierwszy) <= 1;
  }
  if (bezKapitalu) return FormulaSplaty::Linia;
  return rowny ? FormulaSplaty::Malejace : FormulaSplaty::Stale;
}

void KalkulatorKredytu::Pokaz() {
  bezHarmonogramu_ = false;
  if (!blok_.Przeliczony()) return;
  parametry.formula = RozpoznajFormule(blok_, parametry.formula);
  parametry.suma = static_cast<double>(blok_.Suma()) / 10000.0;
  parametry.oplata = static_cast<double>(blok_.Oplata()) / 10000.0;
  parametry.prowizja = static_cast<double>(blok_.ProcentProwizji()) / 10000.0;
  parametry.iloscRat = blok_.IloscRat();
  parametry.data = blok_.DataKredytu();
  Wyswietl();
}

void KalkulatorKredytu::WyczyscSiatke(int wierszy) {
  siatka.assign(static_cast<size_t>(wierszy), std::vector<std::string>(kKolumn));
  for (int c = 0; c < kKolumn; ++c) siatka[0][static_cast<size_t>(c)] = cp(kNaglowki[c]);
}

void KalkulatorKredytu::WierszRaty(int k, int64_t& sumaKapitalu, int64_t& sumaOdsetek) {
  const TRataKredytu r = blok_.Rata(k);
  sumaKapitalu += r.kapital;
  sumaOdsetek += r.odsetki;
  auto& w = siatka[static_cast<size_t>(k)];
  w[0] = std::to_string(k);
  w[1] = DataKrotko(r.data);
  w[2] = std::to_string(DniOd(blok_.DataKredytu(), r.data));
  w[3] = KwotaTekst(r.kapital);
  w[4] = KwotaTekst(r.odsetki);
  w[5] = KwotaTekst(r.kapital + r.odsetki);
  w[6] = KwotaTekst(sumaKapitalu);
  w[7] = KwotaTekst(sumaOdsetek);
}

void KalkulatorKredytu::Wyswietl() {
  siatkaWidoczna = blok_.Przeliczony() && !bezHarmonogramu_;
  lbProwizja = KwotaTekst(blok_.Prowizja());
  const int n = blok_.LiczbaRat();
  WyczyscSiatke(n + 2);
  int64_t kapital = 0, odsetki = 0;
  for (int k = 1; k <= n; ++k) WierszRaty(k, kapital, odsetki);
  auto& suma = siatka[static_cast<size_t>(n + 1)];
  suma[5] = KwotaTekst(kapital + odsetki);
  suma[6] = KwotaTekst(kapital);
  suma[7] = KwotaTekst(odsetki);

  const int64_t koszt = odsetki + blok_.Prowizja() + blok_.Oplata();
  lbKosztCalkowity = KwotaTekst(koszt);
  const int64_t p = blok_.Suma();
  // A damaged block may hold no sum: no percentage then, rather than a division by 0.
  lbKosztCalkProc =
      p == 0 ? kBrak
             : TekstProcentu(ZaokraglijDoGroszy(NaJednostki(static_cast<long double>(koszt) /
                                                            static_cast<long double>(p) * 100)));
}

void KalkulatorKredytu::Przelicz(bool zHarmonogramem) {
  blok_.UstawPrzeliczony(false);
  lbRrso = kBrak;
  bezHarmonogramu_ = !zHarmonogramem;
  panelWidoczny = true;
  siatkaWidoczna = zHarmonogramem;

  const long double s = parametry.suma;
  const long double p = std::fabs(s);
  const long double oplata = parametry.oplata;
  const long double procentProwizji = parametry.prowizja;
  // Values the money units cannot hold would overflow the block's fields.
  if (!(p < kMaksKwota) || !(std::fabs(oplata) < kMaksKwota) ||
      !(std::fabs(procentProwizji) < kMaksKwota))
    Blad(ZbytDuzeLiczby());

  // A negative sum is a typing error, not a loan: the sign is not dropped. Negative
  // charges would raise the amount paid out above the sum.
  if (s < 0) Blad(cp("Suma kredytu nie może być ujemna!"));
  if (oplata < 0) Blad(cp("Opłata nie może być ujemna!"));
  if (procentProwizji < 0) Blad(cp("Prowizja nie może być ujemna!"));
  // The commission is the percentage of the sum as typed (2,5 % of 10 000 zł is 250 zł),
  // taken of the sum as a positive amount, like every other figure of the loan.
  const int64_t prowizja = ZaokraglijDoGroszy(NaJednostki(p * procentProwizji * 0.01L));
  lbProwizja = KwotaTekst(prowizja);
  blok_.UstawOplate(NaJednostki(oplata));
  blok_.UstawProcentProwizji(NaJednostki(procentProwizji));
  blok_.UstawProwizje(prowizja);

  if (p == 0) Blad(cp("Zła kwota kredytu!"));
  const int n = CzescCalkowita(parametry.iloscRat, 1000000);
  if (n > TDaneKredytu::kMaksRat) Blad(cp("Max 500 rat!"));
  const double d0 = parametry.data;
  blok_.UstawIloscRat(n);
  blok_.UstawSume(NaJednostki(p));
  blok_.UstawDateKredytu(d0);
  if (n <= 0) return;

  const long double i = static_cast<long double>(parametry.procent) * (1.0L / 12.0L) * 0.01L;
  const long double q = 1 + i;
  lbKredytProcent =
      Formatuj(cp("efektywne: %f%%, miesięczne %f%%"),
               static_cast<double>((Potega(q, 12) - 1) * 100), static_cast<double>(i * 100));

  const long double qn = Potega(q, n);
  if (!std::isfinite(qn)) Blad(ZbytDuzeLiczby());
  if (!(qn > 1)) return;

  WyczyscSiatke(n + 2);
  const long double rata = (q - 1) * qn / (qn - 1) * p;
  const int coIle = CzescCalkowita(parametry.coIleMcy, 1000);
  const FormulaSplaty formula = parametry.formula;

  przeplywy_ = {};
  PrzeplywyKredytu przeplywy;
  przeplywy.kwoty.assign(static_cast<size_t>(n) + 1, 0);
  przeplywy.dni.assign(static_cast<size_t>(n) + 1, 0);
  double data = d0;
  for (int k = 1; k <= n; ++k) {
    data = DodajMiesiace(coIle, data);
    long double kapital = 0, odsetki = 0;
    switch (formula) {
      case FormulaSplaty::Malejace:
        kapital = k < n ? p / n : p - (n - 1) * (p / n);
        odsetki = (n - k + 1) * kapital * i;
        break;
      case FormulaSplaty::Linia:
        kapital = k < n ? 0 : p;
        odsetki = p * i;
        break;
      case FormulaSplaty::Stale: {
        const long double qk = Potega(q, k - 1);
        odsetki = rata * (qn - qk) / qn;
        kapital = qk * ((q - 1) / (qn - 1) * p);
        break;
      }
    }
    if (!std::isfinite(kapital)) kapital = 0;
    if (!std::isfinite(odsetki)) odsetki = 0;
    const int dni = DniOd(d0, data);
    przeplywy.kwoty[static_cast<size_t>(k)] = kapital + odsetki;
    przeplywy.dni[static_cast<size_t>(k)] = dni;
    blok_.UstawRate(k, {data, dni, NaJednostki(kapital), NaJednostki(odsetki)});
  }
  int64_t sumaKapitalu = 0, sumaOdsetek = 0;
  for (int k = 1; k <= n; ++k) WierszRaty(k, sumaKapitalu, sumaOdsetek);

  const int64_t doWyplaty = blok_.Suma() - prowizja - blok_.Oplata();
  if (doWyplaty < 0) Blad(cp("Opłaty przekroczyły sumę kredytu!"));
  lbDoWziecia = cp("suma do wypłaty: ") + KwotaTekst(doWyplaty);

  przeplywy.kwoty[0] = static_cast<long double>(prowizja) / 10000 + oplata;
  przeplywy.rok = 365 + static_cast<long double>(CzescCalkowita(parametry.latPrzestepnych, 1000)) /
                            (static_cast<long double>(n) / 12);
  przeplywy.suma = p;
  przeplywy_ = przeplywy;
  // Before the calculator's own search, whose bound may stop the computation.
  if (const auto x = ObliczRrso(przeplywy, d0)) lbRrso = TekstRrso(*x);
  const auto krok = SzukajStopyRzeczywistej(przeplywy);
  if (!krok)
    Blad(
        cp("Stopa rzeczywista tego kredytu przekracza 1000% w skali roku: opłaty i prowizja "
           "pochłaniają prawie całą sumę kredytu. Nie obliczono stopy."));
  // R × 100 in money units is k × 0,001 × 10000.
  lbStopaRzeczywista = TekstProcentu(ZaokraglijDoGroszy(*krok * 10));

  blok_.UstawPrzeliczony(true);
  Wyswietl();
}

bool KalkulatorKredytu::Wprowadz() {
  if (!blok_.Przeliczony()) Blad(cp("Nie ma przeliczonych rat kredytu!"));
  return Potwierdz(cp("Czy wprowadzić ten harmonogram?"));
}

std::string KalkulatorKredytu::TekstInformacji() const {
  std::string rodzaj;
  switch (parametry.formula) {
    case FormulaSplaty::Malejace:
      rodzaj = cp("- Raty malejące.");
      break;
    case FormulaSplaty::Stale:
      rodzaj = cp("- Raty stałe.");
      break;
    case FormulaSplaty::Linia:
      rodzaj = cp("- Linia kredytowa, rozliczenie na koniec.");
      break;
  }
  const std::string linie[] = {
      "Suma kredytu: " + TekstSumyKredytu(parametry.suma),
      cp("Oprocentowanie stałe: ") + TekstOprocentowania(parametry.procent),
      "Prowizja: " + TekstProwizji(parametry.prowizja) + " - " + lbProwizja,
      cp("Opłaty dodatkowe: ") + TekstOplaty(parametry.oplata),
      lbKredytProcent,
      "-",
      cp("Ilość rat: ") + TekstIlosciRat(parametry.iloscRat),
      cp("Dzień udzielenia kredytu: ") + DataKrotko(parametry.data),
      "--------------------",
      rodzaj,
      "",
      "Obliczona stopa rzeczywista: " + lbStopaRzeczywista,
      "RRSO: " + lbRrso,
      OpisCzasuRrso(),
      "",
      cp("Całkowity koszt kredytu: ") + lbKosztCalkowity + ", " + lbKosztCalkProc,
  };
  // Each line ends with a line break, as the lines of a text list do.
  std::string tekst;
  for (const auto& linia : linie) tekst += linia + kCrLf;
  return tekst;
}

std::string KalkulatorKredytu::TekstHarmonogramu() const {
  std::string tekst = cp("Harmonogram spłat kredytu:") + kCrLf;
  for (const auto& wiersz : siatka) {
    for (const auto& komorka : wiersz) tekst += komorka + "\t";
    tekst += kCrLf;
  }
  return tekst;
}

std::string KalkulatorKredytu::TekstDoSchowka() const {
  return TekstInformacji() + kCrLf + TekstHarmonogramu();
}

void KalkulatorKredytu::ZapiszDoPliku() const {
  ZadaniePliku z;
  z.podpis = cp("Gdzie zapisać informacje?");
  z.folder = DoSystemuPlikow(ProgramFolder()).string();
  z.nazwa = "kredyt.txt";
  auto formaty = FormatyTekstowe("Pliki tekstowe", "txt");
  formaty.push_back(WszystkiePliki());
  const auto w = WybierzPlikEksportu(z, formaty);
  if (!w) Blad(z.podpis + ": Nie wybrano lokalizacji.");
  ZapiszPlikBezpiecznie(std::filesystem::path(w->plik), BajtyEksportu(TekstDoSchowka(), w->format));
}

void KalkulatorKredytu::WyslijMailem(bool zHarmonogramem) const {
  std::string& ostatni = OstatniAdresKredytu();
  ostatni = WpiszTekst(cp("Komu wysłać mailem?"), "Podaj adres:", ostatni);
  const std::string adres = ostatni;
  if (!PoprawnyEmail(adres)) Blad(cp("Nie podano poprawnego adresu e-mail!") + kCrLf + adres);
  const std::string nazwa = adres.substr(0, adres.find('@'));
  if (!WyslijMail(TekstInformacji(), zHarmonogramem ? TekstHarmonogramu() : "", "Kredyt", true,
                  adres, nazwa))
    Blad(cp("Nie udało się wysłać maila!"));
  Potwierdz(cp("Mail wysłano pomyślnie."));
}

}  // namespace drogowid
