#pragma once
// The filters of the trip, cost and route lists: name, business use only, and the
// period (the whole base, a year or a month). They apply only while the window's filter
// panel is open.

#include <string>
#include <vector>

namespace drogowid {

class TqpdGenericItem;

// Period codes: 0 the whole base, year × 100 a whole year, year × 100 + month a month.
struct PozycjaOkresu {
  std::string tekst;  // "- cała baza", "- cały rok 2024", "luty 2024"
  int kod = 0;
};

// "- cała baza", then for the current year and the three before it (newest first) the
// whole year and its months from December down to January.
std::vector<PozycjaOkresu> ListaOkresow(double dzis);

// Whether a period code filters: a year from 1991 to the year after `dzis` and a month
// from 0 to 12. Any other code filters nothing.
bool OkresFiltruje(int kod, double dzis);
// Whether a date lies in the period (always true when the code filters nothing).
bool DataWOkresie(int kod, double data, double dzis);
// The period code of "RRRR" or "RRRRMM"; false when the text names no filtering period.
bool KodOkresu(const std::string& tekst, double dzis, int& kod);

struct FiltrListy {
  bool otwarty = false;        // the filter panel is open
  std::string nazwa;           // eNazwa (Windows-1250)
  bool tylkoSluzbowe = false;  // cbTylkoSluzbowe: private records left out
  int okres = 0;               // the selected period's code (0 for none or the whole base)

  // Whether the record shows; `data` is the date the period applies to.
  bool Pokazuje(const TqpdGenericItem& rekord, double data, double dzis) const;
  // What the filter actually leaves, for a printout's subtitle: the period entry's text
  // ("- cała baza" while the panel is closed or no period filters), then the name and
  // the check box `tylko` ("tylko służbowe") when they filter.
  std::string Opis(double dzis, const std::string& tylko) const;
};

// The period entry's text of a code: "- cała baza", "- cały rok 2024", "luty 2024".
std::string TekstOkresu(int kod);

}  // namespace drogowid
