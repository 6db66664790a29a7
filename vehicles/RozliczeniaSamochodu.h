#pragma once
// The VAT mileage record and the allowance record as the windows start them: the period
// picked (the previous settlement period offered first), the missing data raised as one
// message instead of printing, then the list printout (preview, printer or PDF). Also
// the trip costs filled from the allowance rates.

#include <string>
#include <vector>

namespace drogowid {

class tQpdList;
class TSamochod;

// One period of the pick list: "RRRRMM" or "RRRRKn" (as OkresEwidencji reads it) and
// its text ("luty 2024", "I kwartał 2024").
struct OkresDoWyboru {
  std::string kod;
  std::string tekst;
};

// The months from the current one back to January two years before, newest first; with
// `kwartaly` each quarter comes before its months.
std::vector<OkresDoWyboru> OkresyDoWyboru(double dzis, bool kwartaly);
// The code of the settlement period before the one holding `dzis`.
std::string PoprzedniOkres(double dzis, bool kwartalne);

// Asks for the period with the previous settlement period selected; false when
// cancelled.
bool WybierzOkres(const std::string& podpis, double dzis, bool kwartaly, bool kwartalne, double& od,
                  double& doDnia);

// The car whose trip list this is, or null.
TSamochod* SamochodPrzejazdow(const tQpdList* przejazdy);

// "Ewidencja przebiegu pojazdu (VAT)...": true when the record went to the printer.
bool DrukujEwidencjeVat(const TSamochod& samochod);

// "Kilometrówka...": only for an employee's private car (a message otherwise); the month
// picked, true when the record went to the printer.
bool DrukujKilometrowke(const TSamochod& samochod);
// "Uzupełnij koszty z kilometrówki...": the month picked, the trips' costs filled (a
// stored cost replaced only when the user agrees), the change saved. Returns the number
// of trips changed.
int UzupelnijKosztyKilometrowki(TSamochod& samochod);

// "Rozliczenie podatkowe samochodu": the year picked (this year first, then the five
// before), the car's figures (all cars for null) printed. True when printed.
bool DrukujRozliczeniePodatkowe(const TSamochod* samochod);
// "VAT-26...": the form's data for a car set to only business use; the missing data
// raised as one message. True when printed.
bool DrukujVat26(const TSamochod& samochod);

// The main window's entries: pick a car, then its record.
void WejscieEwidencjaVat();
void WejscieKilometrowka();

}  // namespace drogowid
