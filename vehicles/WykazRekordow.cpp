#include "vehicles/WykazRekordow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/DlugoscSkrotu.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/QpdList.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

std::string CzasPrzejazdu(double czas) {
  // Days as the totals row shows them: a trip of 38 h is "1 dni, 14:00:00".
  const double dni = std::trunc(czas);
  // A damaged duration (NaN, out of range) is shown as CzasTrwania shows it: "-".
  if (!std::isfinite(czas) || dni < 1) return CzasTrwania(czas);
  return Formatuj("%.0f", dni) + " dni, " + CzasTrwania(czas - dni);
}

// A trip lasts from its departure to its arrival; one without either (a trip added with
// no arrival, or a damaged date) has no duration: "-", and it adds nothing to the total.
std::optional<double> CzasTrwaniaPrzejazdu(const TqpdGenericItem& t) {
  if (t.Date[1] == 0 || t.Date[2] == 0 || !PoprawnyDzien(t.Date[1]) || !PoprawnyDzien(t.Date[2]))
    return std::nullopt;
  return t.Date[2] - t.Date[1];
}

const char* const kDoPrawej = "<p align=\"alRight\">";

// Values from a damaged or hostile file can be near the ends of the range: the sum stops
// there and says so instead of wrapping around.
void DodajNasycajac(int64_t& suma, int64_t wartosc, bool& przepelnienie) {
  if (__builtin_add_overflow(suma, wartosc, &suma)) {
    suma = wartosc > 0 ? INT64_MAX : INT64_MIN;
    przepelnienie = true;
  }
}

std::string TekstPrzepelnienia() {
  return cp("poza zakresem");
}

std::string Pogrubiony(int n, const std::string& tekst) {
  return "<b>" + Skroc(n, tekst) + "</b>";
}

// The lengths of cells' texts found without formatting them (for ranking the cells of
// one column): a number's digits and sign.
int64_t DlugoscLiczby(int64_t v) {
  int64_t znakow = v < 0 ? 2 : 1;
  for (uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); u >= 10;
       u /= 10)
    ++znakow;
  return znakow;
}

// A date with the day (and the hour) written without a leading zero; "-" for none.
int64_t DlugoscDaty(double data, bool zGodzina) {
  if (data == 0) return 0;
  int rok = 0, miesiac = 0, dzien = 0;
  DekodujDate(data, rok, miesiac, dzien);
  const double godziny = std::fabs(data - std::trunc(data)) * 24;
  return 2 + (dzien >= 10 ? 1 : 0) + (zGodzina && godziny >= 10 ? 1 : 0);
}

WierszWykazu Naglowki(std::initializer_list<const char*> utf8) {
  WierszWykazu w;
  for (const char* t : utf8) w.push_back(cp(t));
  return w;
}

// A list's printout: its name as the title, and again with `dopisek` below it.
OpisWydruku WydrukWykazu(const char* nazwaUtf8, const std::string& dopisek,
                         std::vector<int> kolumnyStale) {
  OpisWydruku o;
  o.nazwa = cp(nazwaUtf8);
  o.tytul = "<titlefont>" + o.nazwa;
  o.podtytul = o.nazwa + dopisek;
  o.kolumnaRozciagana = 1;
  o.kolumnyStale = std::move(kolumnyStale);
  return o;
}

}  // namespace

// ---- WykazRekordow ----

void WykazRekordow::Wypelnij(const FiltrListy& filtr, double dzis) {
  obiekty_.clear();
  dlugosci_.clear();
  ZerujSume();
  const size_t kolumn = naglowek_.size();
  std::vector<int64_t> wiersz(kolumn);
  if (lista_) {
    const int n = lista_->Count();
    for (int i = 0; i < n; ++i) {
      auto* rekord = dynamic_cast<TqpdGenericItem*>(lista_->Get(i));
      if (!rekord || !NalezyDoListy(*rekord)) continue;
      if (!filtr.Pokazuje(*rekord, DataOkresu(*rekord), dzis)) continue;
      obiekty_.push_back(rekord);
      DodajDoSumy(*rekord);
      // While the record is at hand: its cells' lengths, for fitting the columns.
      DlugosciKomorek(static_cast<int>(obiekty_.size()), *rekord, wiersz.data());
      for (size_t k = 0; k < kolumn; ++k)
        dlugosci_.push_back(static_cast<uint8_t>(std::clamp<int64_t>(wiersz[k], 0, 255)));
    }
  }
  suma_.assign(naglowek_.size(), std::string());
  if (maSume_ && !obiekty_.empty()) KomorkiSumy(suma_);
}

WierszWykazu WykazRekordow::Wiersz(int r) const {
  WierszWykazu w(naglowek_.size());
  KomorkiWiersza(r, *obiekty_[static_cast<size_t>(r - 1)], w);
  return w;
}

void WykazRekordow::KomorkiSiatki(int r, WierszWykazu& komorki) const {
  komorki.resize(naglowek_.size());
  if (r >= 1 && r <= IloscWierszy()) {
    for (std::string& k : komorki) k.clear();
    KomorkiWiersza(r, *obiekty_[static_cast<size_t>(r - 1)], komorki);
  } else if (r == IloscWierszy() + 1 && !obiekty_.empty() && maSume_) {
    komorki = suma_;
  } else {
    for (std::string& k : komorki) k.clear();
  }
}

std::string WykazRekordow::KomorkaSiatki(int r, int k) const {
  if (k < 0 || static_cast<size_t>(k) >= naglowek_.size()) return {};
  if (r >= 1 && r <= IloscWierszy())
    return KomorkaWiersza(r, *obiekty_[static_cast<size_t>(r - 1)], k);
  if (r == IloscWierszy() + 1 && !obiekty_.empty() && maSume_) return suma_[static_cast<size_t>(k)];
  return {};
}

void WykazRekordow::KomorkiWiersza(int r, const TqpdGenericItem& rekord,
                                   WierszWykazu& komorki) const {
  for (size_t k = 0; k < komorki.size(); ++k)
    komorki[k] = KomorkaWiersza(r, rekord, static_cast<int>(k));
}

std::string WykazRekordow::KomorkaWiersza(int r, const TqpdGenericItem& rekord, int k) const {
  WierszWykazu w(naglowek_.size());
  KomorkiWiersza(r, rekord, w);
  return w[static_cast<size_t>(k)];
}

void WykazRekordow::DlugosciKomorek(int r, const TqpdGenericItem& rekord, int64_t* dlugosci) const {
  WierszWykazu w(naglowek_.size());
  KomorkiWiersza(r, rekord, w);
  for (size_t k = 0; k < w.size(); ++k) dlugosci[k] = static_cast<int64_t>(w[k].size());
}

std::vector<std::vector<int>> WykazRekordow::NajdluzszeWiersze(int ile) const {
  const size_t kolumn = naglowek_.size();
  const size_t n = obiekty_.size();
  std::vector<std::vector<int>> wynik(kolumn);
  if (n == 0) {
    for (auto& w : wynik) w.push_back(1);
    return wynik;
  }
  // A count of each length (a byte) picks a column's rows without sorting them.
  constexpr int kNajwiecej = 255;
  const size_t wybrane = std::min(n, static_cast<size_t>(std::max(ile, 0)));
  for (size_t k = 0; k < kolumn; ++k) {
    const uint8_t* d = &dlugosci_[k];
    size_t ilosc[kNajwiecej + 1] = {};
    for (size_t i = 0; i < n; ++i) ++ilosc[d[i * kolumn]];
    // The shortest length still taken, and how many of that length.
    int prog = kNajwiecej;
    size_t powyzej = 0;
    while (prog > 0 && powyzej + ilosc[prog] < wybrane) powyzej += ilosc[prog--];
    size_t zProgu = wybrane - powyzej;
    auto& w = wynik[k];
    w.reserve(wybrane + 1);
    for (size_t i = 0; i < n && w.size() < wybrane; ++i) {
      const int dlugosc = d[i * kolumn];
      if (dlugosc == prog && zProgu > 0) {
        --zProgu;
        w.push_back(static_cast<int>(i + 1));
      } else if (dlugosc > prog) {
        w.push_back(static_cast<int>(i + 1));
      }
    }
    if (maSume_) w.push_back(static_cast<int>(n + 1));
  }
  return wynik;
}

TqpdGenericItem* WykazRekordow::Obiekt(int r) const {
  if (r < 1 || r > IloscWierszy()) return nullptr;
  return obiekty_[static_cast<size_t>(r - 1)];
}

int WykazRekordow::WierszObiektu(const TqpdGenericItem* obiekt) const {
  for (size_t i = 0; i < obiekty_.size(); ++i)
    if (obiekty_[i] == obiekt) return static_cast<int>(i + 1);
  return 0;
}

int WykazRekordow::WierszeSiatki() const {
  if (obiekty_.empty()) return 2;
  return IloscWierszy() + 1 + (maSume_ ? 1 : 0);
}

std::vector<WierszWykazu> WykazRekordow::Tabela() const {
  std::vector<WierszWykazu> t;
  const int wierszy = WierszeSiatki();
  t.reserve(static_cast<size_t>(wierszy));
  t.push_back(naglowek_);
  for (int r = 1; r < wierszy; ++r) KomorkiSiatki(r, t.emplace_back());
  return t;
}

std::string WykazRekordow::TekstIlosci() const {
  return teksty_.tytulIlosci + Formatuj("|ilo\x9c\xe6: %d", IloscWierszy());
}

bool WykazRekordow::ListaPusta() const {
  return !lista_ || lista_->Count() == 0;
}

TqpdGenericItem* WykazRekordow::Biezacy(int r) const {
  TqpdGenericItem* o = Obiekt(r);
  if (!o) Blad(ListaPusta() ? teksty_.pustaLista : teksty_.zaznacz);
  return o;
}

bool WykazRekordow::Usun(int r) {
  TqpdGenericItem* o = Biezacy(r);
  std::string opis;
  if (auto* t = dynamic_cast<TStalaTrasa*>(o)) opis = t->OpisHtmlDoListy();
  if (auto* k = dynamic_cast<TKosztSamochodu*>(o)) opis = k->OpisHtmlDoListy();
  if (!Potwierdz(teksty_.pytanieUsun + "\r\n" + opis, true)) return false;
  auto& m = Qpd_dm_Samochod();
  if (m.OstatniaTrasa == o) m.OstatniaTrasa = nullptr;
  if (m.OstatniKoszt == o) m.OstatniKoszt = nullptr;
  const int i = lista_->IndexOf(o);
  if (i >= 0) lista_->Delete(i);
  // The rows no longer point at it.
  const int w = WierszObiektu(o);
  if (w > 0) {
    obiekty_.erase(obiekty_.begin() + (w - 1));
    const auto od = dlugosci_.begin() + static_cast<std::ptrdiff_t>((w - 1) * naglowek_.size());
    dlugosci_.erase(od, od + static_cast<std::ptrdiff_t>(naglowek_.size()));
  }
  return true;
}

// ---- WykazPrzejazdow ----

WykazPrzejazdow::WykazPrzejazdow(tQpdList* przejazdy)
    : WykazRekordow(
          Naglowki({"lp", "nazwa", "skąd", "wyjazd", "dokąd", "przyjazd", "km", "czas", "koszt",
                    "opis podatkowy", "cel rzeczywisty", "komentarz"}),
          true,
          {cp("Lista pzejazdów..."), cp("Lista tras!"), cp("Zaznacz na liście jakąś trasętowar!"),
           cp("Czy usunąć ten przejazd z listy?")}) {
  lista_ = przejazdy;
}

bool WykazPrzejazdow::NalezyDoListy(const TqpdGenericItem& rekord) const {
  return dynamic_cast<const TStalaTrasa*>(&rekord) != nullptr;
}

double WykazPrzejazdow::DataOkresu(const TqpdGenericItem& rekord) const {
  return rekord.Date[1];
}

void WykazPrzejazdow::ZerujSume() {
  km_ = 0;
  koszt_ = 0;
  czas_ = 0;
  przepelnienieKm_ = false;
  przepelnienie_ = false;
}

void WykazPrzejazdow::DodajDoSumy(const TqpdGenericItem& t) {
  DodajNasycajac(km_, t.Int[1], przepelnienieKm_);
  DodajNasycajac(koszt_, t.Cur[1], przepelnienie_);
  if (const auto czas = CzasTrwaniaPrzejazdu(t)) czas_ += *czas;
}

std::string WykazPrzejazdow::KomorkaWiersza(int r, const TqpdGenericItem& t, int k) const {
  switch (k) {
    case 0:
      // A private trip is marked, so that it does not pass for a business one.
      if (t.Bool[1]) return "<font color=\"clPurple\">" + std::to_string(r) + " P</font>";
      return std::to_string(r);
    case 1:
      return Pogrubiony(36, t.Str[1]);
    case 2:
      return Skroc(24, t.Str[3]);
    case 3:
      return DataGodzina(t.Date[1]);
    case 4:
      return Skroc(24, t.Str[4]);
    case 5:
      return DataGodzina(t.Date[2]);
    case 6:
      return std::to_string(t.Int[1]);
    case 7: {
      const auto czas = CzasTrwaniaPrzejazdu(t);
      return czas ? CzasPrzejazdu(*czas) : "-";
    }
    case 8:
      return kDoPrawej + KwotaTekst(t.Cur[1]) + "</b>";
    case 9:
      return Skroc(24, t.Str[6]);
    case 10:
      return Skroc(36, t.Str[5]);
    case 11:
      return Skroc(60, t.Str[2]);
    default:
      return {};
  }
}

void WykazPrzejazdow::DlugosciKomorek(int r, const TqpdGenericItem& t, int64_t* d) const {
  const double czas = CzasTrwaniaPrzejazdu(t).value_or(0);
  d[0] = DlugoscLiczby(r) + (t.Bool[1] ? 2 : 0);
  d[1] = DlugoscSkrotu(36, t.Str[1]);
  d[2] = DlugoscSkrotu(24, t.Str[3]);
  d[3] = DlugoscDaty(t.Date[1], true);
  d[4] = DlugoscSkrotu(24, t.Str[4]);
  d[5] = DlugoscDaty(t.Date[2], true);
  d[6] = DlugoscLiczby(t.Int[1]);
  // "N dni, " from a day on, then the time of day of the duration: "-" for whole days,
  // else "h:mm:ss".
  const double dni = std::trunc(czas);
  const double godziny = std::fabs(czas - dni) * 24;
  d[7] = (dni >= 1 ? DlugoscLiczby(static_cast<int64_t>(dni)) + 6 : 0) +
         (godziny == 0 ? 1 : (godziny >= 10 ? 8 : 7));
  d[8] = DlugoscLiczby(ZaokraglijDoGroszy(t.Cur[1]));
  d[9] = DlugoscSkrotu(24, t.Str[6]);
  d[10] = DlugoscSkrotu(36, t.Str[5]);
  d[11] = DlugoscSkrotu(60, t.Str[2]);
}

void WykazPrzejazdow::KomorkiSumy(WierszWykazu& k) const {
  k[6] = przepelnienieKm_ ? TekstPrzepelnienia() : std::to_string(km_);
  const double dni = std::trunc(czas_);
  k[7] = Formatuj("%.0f", dni) + " dni, " + CzasTrwania(czas_ - dni);
  k[8] = przepelnienie_ ? TekstPrzepelnienia() : KwotaTekst(koszt_);
}

OpisWydruku WykazPrzejazdow::Wydruk(const std::string& tekstOkresu) const {
  return WydrukWykazu("Wykaz przejazdów", " " + tekstOkresu, {0, 6, 7, 8});
}

// ---- WykazKosztow ----

WykazKosztow::WykazKosztow(tQpdList* koszty)
    : WykazRekordow(Naglowki({"lp", "nazwa", "data poniesienia", "kwota", "opis podatkowy",
                              "cel rzeczywisty", "komentarz"}),
                    true,
                    {cp("Lista kosztów..."), cp("Lista kosztów jest pusta!"),
                     cp("Zaznacz na liście jakiś koszt!"), cp("Czy usunąć ten koszt z listy?")}) {
  lista_ = koszty;
}

bool WykazKosztow::NalezyDoListy(const TqpdGenericItem& rekord) const {
  return dynamic_cast<const TKosztSamochodu*>(&rekord) != nullptr;
}

double WykazKosztow::DataOkresu(const TqpdGenericItem& rekord) const {
  return rekord.Date[1];
}

void WykazKosztow::DodajDoSumy(const TqpdGenericItem& k) {
  DodajNasycajac(koszt_, k.Cur[1], przepelnienie_);
}

void WykazKosztow::KomorkiWiersza(int r, const TqpdGenericItem& k, WierszWykazu& c) const {
  c[0] = std::to_string(r);
  c[1] = Pogrubiony(36, k.Str[1]);
  c[2] = DataKrotko(k.Date[1]);
  c[3] = kDoPrawej + KwotaTekst(k.Cur[1]) + "</b>";
  c[4] = Skroc(24, k.Str[6]);
  c[5] = Skroc(36, k.Str[5]);
  c[6] = Skroc(60, k.Str[2]);
}

void WykazKosztow::DlugosciKomorek(int r, const TqpdGenericItem& k, int64_t* d) const {
  d[0] = DlugoscLiczby(r);
  d[1] = DlugoscSkrotu(36, k.Str[1]);
  d[2] = DlugoscDaty(k.Date[1], false);
  d[3] = DlugoscLiczby(ZaokraglijDoGroszy(k.Cur[1]));
  d[4] = DlugoscSkrotu(24, k.Str[6]);
  d[5] = DlugoscSkrotu(36, k.Str[5]);
  d[6] = DlugoscSkrotu(60, k.Str[2]);
}

void WykazKosztow::KomorkiSumy(WierszWykazu& c) const {
  c[3] = przepelnienie_ ? TekstPrzepelnienia() : KwotaTekst(koszt_);
}

OpisWydruku WykazKosztow::Wydruk(const std::string& tekstOkresu) const {
  return WydrukWykazu("Wykaz kosztów", " " + tekstOkresu, {0, 6});
}

// ---- WykazStalychTras ----

WykazStalychTras::WykazStalychTras(tQpdList* trasy)
    : WykazRekordow(Naglowki({"lp", "nazwa", "skąd", "dokąd", "km", "opis podatkowy",
                              "cel rzeczywisty", "komentarz"}),
                    false,
                    {cp("Lista stałych tras..."), cp("Lista stałych tras jest pusta!"),
                     cp("Zaznacz na liście jakąś trasę!"), cp("Czy usunąć tę trasę z listy?")}) {
  lista_ = trasy;
}

bool WykazStalychTras::NalezyDoListy(const TqpdGenericItem& rekord) const {
  return dynamic_cast<const TStalaTrasa*>(&rekord) != nullptr;
}

void WykazStalychTras::KomorkiWiersza(int r, const TqpdGenericItem& t, WierszWykazu& k) const {
  k[0] = std::to_string(r);
  k[1] = Pogrubiony(36, t.Str[1]);
  k[2] = Skroc(24, t.Str[3]);
  k[3] = Skroc(24, t.Str[4]);
  k[4] = std::to_string(t.Int[1]);
  k[5] = Skroc(24, t.Str[6]);
  k[6] = Skroc(36, t.Str[5]);
  k[7] = Skroc(60, t.Str[2]);
}

OpisWydruku WykazStalychTras::Wydruk(const std::string&) const {
  return WydrukWykazu("Stałe trasy przejazdu", "", {});
}

void WykazStalychTras::DlugosciKomorek(int r, const TqpdGenericItem& t, int64_t* d) const {
  d[0] = DlugoscLiczby(r);
  d[1] = DlugoscSkrotu(36, t.Str[1]);
  d[2] = DlugoscSkrotu(24, t.Str[3]);
  d[3] = DlugoscSkrotu(24, t.Str[4]);
  d[4] = DlugoscLiczby(t.Int[1]);
  d[5] = DlugoscSkrotu(24, t.Str[6]);
  d[6] = DlugoscSkrotu(36, t.Str[5]);
  d[7] = DlugoscSkrotu(60, t.Str[2]);
}

}  // namespace drogowid
