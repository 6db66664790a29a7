#pragma once
// The VAT mileage record of a car ("Ewidencja przebiegu pojazdu"): for a month or a
// quarter, its business trips numbered from the day the record started, the odometer at
// the start of the record, at the end of each settlement period and at the end of the
// record, and the private trips counted apart. Missing data is listed before printing,
// never filled in. Texts are Windows-1250.
//
// The new data lives in elements the suite leaves empty (docs/architecture.md): the
// trip's driver in TStalaTrasa Str[7]; the car's record start and end days in MDate[10]
// and MDate[11] and the odometer at the start in MInt[9].

#include <string>
#include <vector>

#include "vehicles/WykazRekordow.h"

namespace drogowid {

class TSamochod;
class TStalaTrasa;

inline constexpr int kElementKierowcy = 7;            // TStalaTrasa Str
inline constexpr int kElementPoczatkuEwidencji = 10;  // TSamochod MDate
inline constexpr int kElementKoncaEwidencji = 11;     // TSamochod MDate
inline constexpr int kElementLicznikaNaPoczatek = 9;  // TSamochod MInt

// The default driver of the car's trips: its user's name.
std::string KierowcaSamochodu(const TSamochod& samochod);

// "RRRRMM" (a month) or "RRRRKn" (a quarter, n from 1 to 4): the first and last day.
bool OkresEwidencji(const std::string& tekst, double& od, double& doDnia);

// The settlement period of the car's owner: quarters when set, months otherwise. Kept
// per owner (tax number, or name without one) under "Software\QPD\Drogowid\EwidencjaVAT".
bool RozliczeniaKwartalne(const TSamochod& samochod);
void UstawRozliczeniaKwartalne(const TSamochod& samochod, bool kwartalne);

// The cells of a business trip that the mileage records share: its purpose (the tax
// description, else the real purpose) and its route "from – to". Its missing purpose,
// route and km are added to `braki`, each after `opis` ("przejazd nr 3 z 4-03-2024: ").
struct KomorkiPrzejazdu {
  std::string cel, trasa;
};
KomorkiPrzejazdu KomorkiPrzejazduEwidencji(const TStalaTrasa& przejazd, const std::string& opis,
                                           std::vector<std::string>& braki);
// Raises "<nazwa> jest niepełna. Uzupełnij przed wydrukiem:" and the list when it is not
// empty.
void ZglosBrakiEwidencji(const std::string& nazwa, const std::vector<std::string>& braki);

class EwidencjaVat {
 public:
  EwidencjaVat(const TSamochod& samochod, double od, double doDnia, bool kwartalne);

  // What is missing to print the record ("przejazd nr 3 z 4-03-2024: brak kierowcy").
  const std::vector<std::string>& Braki() const { return braki_; }
  // Raises the missing data as one message when there is any.
  void SprawdzKompletnosc() const;
  // Refuses a period that has not ended by `dzis` or that lies wholly outside the record.
  void SprawdzOkres(double dzis) const;

  // Header, the trips with the period-end rows, the summary rows.
  std::vector<WierszWykazu> Tabela() const { return tabela_; }
  OpisWydruku Wydruk() const;

  int PrzejazdyPrywatne() const { return prywatne_; }
  int64_t KmPrywatne() const { return kmPrywatne_; }
  int64_t KmSluzbowe() const { return kmSluzbowe_; }
  // The odometer at the end of a day: the reading at the start of the record and the
  // kilometres of every trip (private ones too) that left from its start to that day.
  int64_t LicznikNaKoniec(double dzien) const;

 private:
  const TSamochod& samochod_;
  double od_, do_;
  std::vector<const TStalaTrasa*> przejazdy_;  // by departure
  std::vector<std::string> braki_;
  std::vector<WierszWykazu> tabela_;
  int prywatne_ = 0;
  int64_t kmPrywatne_ = 0, kmSluzbowe_ = 0;
};

}  // namespace drogowid
