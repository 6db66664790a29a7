#pragma once
// The mileage allowance record of an employee's private car ("kilometrówka"): for a
// month, the person's name and address, the registration number and engine capacity,
// and each business trip priced with the statutory rate in force on its day; the
// month's total after the monthly lump sum's cap. Texts are Windows-1250.
//
// Rates are data: rows "od;rodzaj;stawka" (the day a regulation applies from, the kind
// of vehicle, the rate per km). The rows shipped with the program come from
// vehicles/dane/stawki_kilometrowki.csv (built into the core); rows of the same form
// in the program folder's "stawki_kilometrowki.csv" (a new regulation, a correction)
// are read after them. A trip is priced with the row of its kind with the latest day
// not after the trip's day.
//
// The car's own rate (MCur[5] "Stawka kilometrówki") applies when it is set and lower
// than the statutory one, which is a maximum; a higher own rate is cut to it. The
// monthly lump sum in km (MInt[8]) caps the km paid in a month: the month's km beyond
// it, taken from its last trips, are not paid. The kind of vehicle lives in MInt[10],
// an element the suite leaves empty (docs/architecture.md).

#include <cstdint>
#include <string>
#include <vector>

#include "vehicles/WykazRekordow.h"

#include "store/Foldery.h"

namespace drogowid {

class TSamochod;

inline constexpr int kElementRodzajuPojazdu = 10;    // TSamochod MInt
inline constexpr int kElementPrywatnegoPojazdu = 6;  // TSamochod MBool

// MBool[6] "prywatny pojazd pracownika".
bool JestKilometrowka(const TSamochod& samochod);

enum class RodzajPojazdu { Samochod = 0, Motocykl = 1, Motorower = 2 };
// Stored in MInt[10]; any other stored value reads as a car.
RodzajPojazdu RodzajPojazduSamochodu(const TSamochod& samochod);
void UstawRodzajPojazdu(TSamochod& samochod, RodzajPojazdu rodzaj);
// "samochód osobowy", "motocykl", "motorower".
std::string NazwaRodzajuPojazdu(RodzajPojazdu rodzaj);

// The kinds of the rate table (the file's "rodzaj" keys).
enum class RodzajStawki { SamochodDo900 = 0, SamochodPowyzej900 = 1, Motocykl = 2, Motorower = 3 };

struct StawkaUstawowa {
  double od = 0;  // the first day the rate applies
  RodzajStawki rodzaj = RodzajStawki::SamochodDo900;
  int64_t stawka = 0;  // 1/10000 zł per km
};

// The rate table: the shipped rows, then the program folder's file. Lines that cannot
// be read are left out and described in `bledy` when given.
std::vector<StawkaUstawowa> StawkiKilometrowki(std::vector<std::string>* bledy = nullptr);
// Reads rows of the file's form (bledy as above, `zrodlo` names the file in them).
std::vector<StawkaUstawowa> CzytajStawkiKilometrowki(const std::string& tekst,
                                                     const std::string& zrodlo,
                                                     std::vector<std::string>* bledy);
// The statutory rate of the kind on a day, 0 when no row applies yet.
int64_t StawkaWTabeli(const std::vector<StawkaUstawowa>& stawki, RodzajStawki rodzaj, double dzien);

// The rate per km in force on a day for the car (engine capacity MInt[1] decides for
// cars: up to 900 cm³ the lower rate); the car's own lower rate when set. 0 when
// unknown (no capacity, no rate in force).
int64_t StawkaKilometrowki(const TSamochod& samochod, double dzien);

// One business trip of the record.
struct PozycjaKilometrowki {
  int indeks = -1;  // in the car's Przejazdy
  double dzien = 0;
  int64_t km = 0;
  int64_t kmPonadLimit = 0;  // beyond the month's lump sum: not paid
  int64_t stawka = 0;
  int64_t kwota = 0;  // paid: (km - kmPonadLimit) × rate, in whole grosze
};

class Kilometrowka {  // one month
 public:
  Kilometrowka(const TSamochod& samochod, double od, double doDnia);

  // What is missing to print the record ("brak adresu użytkownika").
  const std::vector<std::string>& Braki() const { return braki_; }
  // Raises the missing data as one message when there is any.
  void SprawdzKompletnosc() const;

  // Header, the trips, the total rows.
  std::vector<WierszWykazu> Tabela() const { return tabela_; }
  OpisWydruku Wydruk() const;

  // The month's amount after the lump sum's cap.
  int64_t Razem() const { return razem_; }
  int64_t KmRazem() const { return kmRazem_; }
  int64_t KmPonadLimit() const { return kmPonadLimit_; }
  const std::vector<PozycjaKilometrowki>& Pozycje() const { return pozycje_; }

 private:
  const TSamochod& samochod_;
  double od_, do_;
  std::vector<std::string> braki_;
  std::vector<WierszWykazu> tabela_;
  std::vector<PozycjaKilometrowki> pozycje_;
  int64_t razem_ = 0, kmRazem_ = 0, kmPonadLimit_ = 0, kwotaPonadLimit_ = 0;
};

// Fills the cost (Cur[1]) of the business trips in [od, doDnia] with their amounts of
// the record: what is paid for them, so nothing for km beyond the lump sum. A stored non-zero cost
// that differs is never silently overwritten: when there are such trips the user is asked whether
// to replace them; the answer decides (trips without a cost are filled either way). Returns the
// number of trips changed; the caller saves. Raises a message for a car that is not an employee's
// private car.
int UzupelnijKosztyZKilometrowki(TSamochod& samochod, double od, double doDnia);

}  // namespace drogowid
