#include "base/Daty.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace drogowid {
namespace {

// Days from 1970-01-01 of a civil date (H. Hinnant's algorithm).
long long DniOdEpoki(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void DataZDni(long long z, int& rok, int& miesiac, int& dzien) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  dzien = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  miesiac = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  rok = static_cast<int>(y + (miesiac <= 2));
}

// 1899-12-30 is day 0; 1970-01-01 is day 25569.
constexpr long long kPrzesuniecie = 25569;
// 1 January 0001 and the day after 31 December 9999.
constexpr double kPierwszyDzien = -693593;
constexpr double kPoOstatnimDniu = 2958466;

class ZegarSystemowy final : public Zegar {
 public:
  double Teraz() const override {
    const auto teraz = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(teraz);
    std::tm lokalny{};
    localtime_r(&t, &lokalny);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(teraz.time_since_epoch()).count() %
        1000;
    return KodujDate(lokalny.tm_year + 1900, lokalny.tm_mon + 1, lokalny.tm_mday) +
           KodujCzas(lokalny.tm_hour, lokalny.tm_min, lokalny.tm_sec, static_cast<int>(ms));
  }
};

const ZegarSystemowy systemowy;
const Zegar* zainstalowany = &systemowy;

}  // namespace

bool PoprawnyDzien(double data) {
  return std::isfinite(data) && data >= kPierwszyDzien && data < kPoOstatnimDniu;
}

bool RokPrzestepny(int rok) {
  return (rok % 4 == 0 && rok % 100 != 0) || rok % 400 == 0;
}

int DniMiesiaca(int rok, int miesiac) {
  static constexpr int dni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (miesiac < 1 || miesiac > 12) return 0;
  return miesiac == 2 && RokPrzestepny(rok) ? 29 : dni[miesiac - 1];
}

bool PoprawnaData(int rok, int miesiac, int dzien) {
  return rok >= 1 && rok <= 9999 && miesiac >= 1 && miesiac <= 12 && dzien >= 1 &&
         dzien <= DniMiesiaca(rok, miesiac);
}

double KodujDate(int rok, int miesiac, int dzien) {
  return static_cast<double>(
      DniOdEpoki(rok, static_cast<unsigned>(miesiac), static_cast<unsigned>(dzien)) +
      kPrzesuniecie);
}

void DekodujDate(double data, int& rok, int& miesiac, int& dzien) {
  // A date read from a damaged file may be anything; outside years 1 to 9999 it has no
  // calendar date.
  if (!PoprawnyDzien(data)) {
    rok = miesiac = dzien = 0;
    return;
  }
  DataZDni(static_cast<long long>(std::floor(data)) - kPrzesuniecie, rok, miesiac, dzien);
}

double KodujCzas(int godzina, int minuta, int sekunda, int milisekunda) {
  return (((godzina * 60.0 + minuta) * 60.0 + sekunda) * 1000.0 + milisekunda) / 86400000.0;
}

void DekodujCzas(double data, int& godzina, int& minuta, int& sekunda, int& milisekunda) {
  // Delphi's rule: the fraction of the absolute value, rounded to milliseconds.
  double ulamek = std::fabs(data - std::trunc(data));
  long long ms = std::llround(ulamek * 86400000.0);
  if (ms >= 86400000) ms = 86399999;
  milisekunda = static_cast<int>(ms % 1000);
  ms /= 1000;
  sekunda = static_cast<int>(ms % 60);
  ms /= 60;
  minuta = static_cast<int>(ms % 60);
  godzina = static_cast<int>(ms / 60);
}

double Teraz() {
  return zainstalowany->Teraz();
}
double Dzis() {
  return std::floor(Teraz());
}
void UstawZegar(const Zegar* zegar) {
  zainstalowany = zegar ? zegar : &systemowy;
}

}  // namespace drogowid

namespace drogowid {

int DniWMiesiacu(int miesiac, int rok) {
  return DniMiesiaca(rok, miesiac);
}

int DniWRoku(int rok) {
  return rok % 4 == 0 ? 366 : 365;
}

double DodajMiesiace(int n, double data) {
  // One month per step: from the month's last day one day forward (or from its first day
  // one day back) always lands in the next (previous) month.
  const int krok = n > 0 ? 1 : -1;
  for (int i = 0; i < std::abs(n); ++i) {
    int rok = 0, miesiac = 0, dzien = 0;
    DekodujDate(data, rok, miesiac, dzien);
    if (!PoprawnaData(rok, miesiac, dzien)) break;
    const double brzeg = KodujDate(rok, miesiac, krok > 0 ? DniMiesiaca(rok, miesiac) : 1);
    int nowyRok = 0, nowyMiesiac = 0, nowyDzien = 0;
    DekodujDate(brzeg + krok, nowyRok, nowyMiesiac, nowyDzien);
    if (!PoprawnaData(nowyRok, nowyMiesiac, 1)) break;
    data = KodujDate(nowyRok, nowyMiesiac, std::min(dzien, DniMiesiaca(nowyRok, nowyMiesiac)));
  }
  return data;
}

double PierwszyDzienMiesiaca(double data) {
  int r = 0, m = 0, d = 0;
  DekodujDate(data, r, m, d);
  return KodujDate(r, m, 1);
}

double OstatniDzienMiesiaca(double data) {
  int r = 0, m = 0, d = 0;
  DekodujDate(data, r, m, d);
  return KodujDate(r, m, DniMiesiaca(r, m));
}

double PierwszyDzienRoku(double data) {
  int r = 0, m = 0, d = 0;
  DekodujDate(data, r, m, d);
  return KodujDate(r, 1, 1);
}

double OstatniDzienRoku(double data) {
  int r = 0, m = 0, d = 0;
  DekodujDate(data, r, m, d);
  return KodujDate(r, 12, 31);
}

double PoczatekKwartalu(double data) {
  int r = 0, m = 0, d = 0;
  DekodujDate(data, r, m, d);
  return KodujDate(r, (m - 1) / 3 * 3 + 1, 1);
}

double KoniecKwartalu(double data) {
  int r = 0, m = 0, d = 0;
  DekodujDate(data, r, m, d);
  const int ostatni = (m - 1) / 3 * 3 + 3;
  return KodujDate(r, ostatni, DniMiesiaca(r, ostatni));
}

double DataZLiczby(int64_t liczba) {
  if (liczba <= 0) return 0;
  const int64_t rok = liczba / 10000;
  const int miesiac = static_cast<int>(liczba / 100 % 100);
  const int dzien = static_cast<int>(liczba % 100);
  if (rok > 9999 || !PoprawnaData(static_cast<int>(rok), miesiac, dzien)) return 0;
  return KodujDate(static_cast<int>(rok), miesiac, dzien);
}

double GodzinaZLiczby(int liczba) {
  const long long modul = std::llabs(static_cast<long long>(liczba));
  const int godzina = static_cast<int>(std::min<long long>(modul / 100, 23));
  const int minuta = static_cast<int>(std::min<long long>(modul % 100, 59));
  return KodujCzas(godzina, minuta, 0);
}

int LiczbaZGodziny(double data) {
  int h = 0, m = 0, s = 0, ms = 0;
  DekodujCzas(data, h, m, s, ms);
  return h * 100 + m;
}

int64_t SekundyCzasu(double data) {
  if (!(data >= 0)) return 0;
  if (!PoprawnyDzien(data)) return INT64_MAX;
  int h = 0, m = 0, s = 0, ms = 0;
  DekodujCzas(data, h, m, s, ms);
  return static_cast<int64_t>(std::trunc(data)) * 86400 + h * 3600 + m * 60 + s;
}

namespace {

// Digits of a part of a typed date or hour: nothing when empty, too long or not digits.
std::optional<int> Cyfry(std::string_view t, size_t od, size_t doZnakow) {
  if (t.empty() || t.size() < od || t.size() > doZnakow) return std::nullopt;
  int w = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    w = w * 10 + (c - '0');
  }
  return w;
}

std::string_view BezOdstepow(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

}  // namespace

std::optional<double> DataZTekstu(std::string_view tekst) {
  const std::string_view t = BezOdstepow(tekst);
  if (t.empty()) return 0.0;
  std::optional<int> r, m, d;
  const size_t s1 = t.find_first_of("-./");
  if (s1 == std::string_view::npos) {
    if (t.size() != 8) return std::nullopt;
    d = Cyfry(t.substr(0, 2), 2, 2);
    m = Cyfry(t.substr(2, 2), 2, 2);
    r = Cyfry(t.substr(4), 4, 4);
  } else {
    const size_t s2 = t.find(t[s1], s1 + 1);
    if (s2 == std::string_view::npos || t.find_first_of("-./", s2 + 1) != std::string_view::npos ||
        t.find_first_of("-./", s1 + 1) != s2)
      return std::nullopt;
    const std::string_view a = t.substr(0, s1), b = t.substr(s1 + 1, s2 - s1 - 1),
                           c = t.substr(s2 + 1);
    if (a.size() == 4 && t[s1] == '-') {
      r = Cyfry(a, 4, 4);
      m = Cyfry(b, 1, 2);
      d = Cyfry(c, 1, 2);
    } else {
      d = Cyfry(a, 1, 2);
      m = Cyfry(b, 1, 2);
      r = Cyfry(c, 4, 4);
    }
  }
  // Day 0 is "no date": the years before it are not taken.
  if (!r || !m || !d || *r < 1900 || !PoprawnaData(*r, *m, *d)) return std::nullopt;
  return KodujDate(*r, *m, *d);
}

std::optional<int> GodzinaZTekstu(std::string_view tekst) {
  const std::string_view t = BezOdstepow(tekst);
  std::optional<int> h, m;
  const size_t s = t.find_first_of(":.");
  if (s == std::string_view::npos) {
    if (t.size() <= 2) {
      h = Cyfry(t, 1, 2);
      m = 0;
    } else {
      h = Cyfry(t.substr(0, t.size() - 2), 1, 2);
      m = Cyfry(t.substr(t.size() - 2), 2, 2);
    }
  } else {
    h = Cyfry(t.substr(0, s), 1, 2);
    m = Cyfry(t.substr(s + 1), 2, 2);
  }
  if (!h || !m || *h > 23 || *m > 59) return std::nullopt;
  return *h * 100 + *m;
}

std::string ZlaDataWPolu(std::string_view tekst, std::string_view pole) {
  return "Data \"" + std::string(BezOdstepow(tekst)) + "\" w polu \"" + std::string(pole) +
         "\" jest niepoprawna albo takiego dnia nie ma. Wpisz dzie\xF1 jako d-mm-rrrr, d.mm.rrrr, "
         "d/mm/rrrr albo rrrr-mm-dd.";
}

std::string ZlaGodzinaWPolu(std::string_view tekst, std::string_view pole) {
  return "Godzina \"" + std::string(BezOdstepow(tekst)) + "\" w polu \"" + std::string(pole) +
         "\" jest niepoprawna. Wpisz godzin\xEA od 0:00 do 23:59, np. 7:45.";
}

}  // namespace drogowid
