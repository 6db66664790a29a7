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

}  // namespace drogowid
