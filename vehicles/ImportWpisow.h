#pragma once
// Trips and costs entered without their editors: one record from named fields (the
// command line's options), or many from a CSV file (a GPS logger's, a fuel card's, a
// spreadsheet's). The records pass the same checks as in the editors.
//
// The fields, by name: a trip "nazwa", "od" (departure), "do" (arrival), "km", "skad",
// "dokad", "cel", "kierowca", "koszt", "prywatny", "opis" (tax description),
// "komentarz", "godzina_od", "godzina_do" (times joined to the dates); a cost "nazwa",
// "data", "kwota", "netto", "vat", "rodzaj" (paliwo, serwis, OC, AC, leasing...; guessed
// from the name when absent), "cel", "prywatny", "opis", "komentarz"; both "samochod",
// the car's registration number. A cost's net amount and VAT are kept in elements the
// suite leaves empty (kElementNetto, kElementVat in vehicles/KosztSamochodu.h).
// "prywatny" takes tak/nie, 1/0 and the words of a trip's type (prywatny/służbowy,
// private/business, P/S). Kilometres with a fraction are rounded half up.
//
// A CSV file is UTF-8 (with its mark, or valid throughout) or Windows-1250 (when it looks
// like it; a byte that is neither is named with its line), with no NUL byte, its fields
// divided by ";" or ",", quoted the usual way (a stray quote is refused); its first line
// names the columns (by the field names above, letter case and Polish letters aside, by
// the names exports use, or by names mapped to them), each field once. A column that
// looks like a trip's type must be mapped when its values do not say which is private. An import is
// all or nothing: the first bad row stops it with its line number.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace drogowid {

class TqpdGenericItem;
class TSamochod;
class tQpdList;

enum class RodzajWpisow { Przejazdy, Koszty };

// Field name -> value (Windows-1250).
using PolaWpisu = std::map<std::string, std::string>;

// What a record from outside may hold: dates from 1950 to next year (OstatniRokWpisu),
// a cost's amount and its parts up to 10 million zł, a trip's own cost up to 100 000 zł,
// texts as long as the editors and printouts show.
inline constexpr int kPierwszyRokWpisu = 1950;
inline constexpr int64_t kMaksKwotyKosztu = 10'000'000LL * 10000;
inline constexpr int64_t kMaksKosztuPrzejazdu = 100'000LL * 10000;
inline constexpr size_t kMaksDlugoscPolaWpisu = 250;
inline constexpr size_t kMaksDlugoscKomentarzaWpisu = 2000;
// This year + 1, by the program's clock.
int OstatniRokWpisu();
// A CSV file of trips or costs is read only up to this size (store/CzytaniePliku.h).
inline constexpr size_t kMaksRozmiarPlikuWpisow = 32u << 20;

// The record the fields describe; raises Wyjatek with the reason when a field is bad or
// a check of the editor fails. What was changed on the way (kilometres rounded) is
// added to `uwagi`.
std::unique_ptr<TqpdGenericItem> ZbudujWpis(RodzajWpisow rodzaj, const PolaWpisu& pola,
                                            std::vector<std::string>* uwagi = nullptr);

// The names of the fields of a kind, in order (for help texts).
const std::vector<std::string>& NazwyPolWpisu(RodzajWpisow rodzaj);

// An amount "1234,56", "1 234.56", "1.234,50", "1,234.50", "-12,5", "12,50 zł" or
// "12.50 PLN" in 1/10000 zł; false for anything else.
bool CzytajKwote(const std::string& tekst, int64_t& kwota);
// "RRRR-MM-DD" or "DD.MM.RRRR", optionally followed by " GG:MM" or " GG:MM:SS"; false
// for anything else.
bool CzytajDate(const std::string& tekst, double& data);

// A row left out because it names another car, or no car the data file knows.
struct WierszBezSamochodu {
  int linia = 0;
  std::string numer;  // as in the file; empty when the row names none
  std::string opis;   // the record's one-line description
  std::string powod;
};

struct ImportWpisow {
  std::vector<std::unique_ptr<TqpdGenericItem>> nowe;  // in the file's order
  int pominiete = 0;                     // rows identical to a record already in the list
  std::vector<WierszBezSamochodu> inne;  // rows for another car, not added
  std::vector<std::string> uwagi;        // "wiersz N: ..." what was changed on the way
};

// Reads the CSV bytes into records for `lista` (the car's trips or costs, left as they
// are). `kolumny` maps field names to the file's own column names (Windows-1250). Rows
// whose registration number is not `numerSamochodu` (any number when it is empty) go to
// `inne`. Raises Wyjatek "wiersz N: ..." at the first bad row.
ImportWpisow PrzygotujImport(RodzajWpisow rodzaj, const std::string& bajty,
                             const std::map<std::string, std::string>& kolumny,
                             const tQpdList& lista, const std::string& numerSamochodu = {});

// Each row to the car of `samochody` its registration number names; with `tylko`, rows
// naming another car are left out and rows naming none go to `tylko`. Rows naming no
// car known are left out too.
struct ImportDoSamochodow {
  std::vector<std::pair<TSamochod*, ImportWpisow>> samochody;  // in order of first row
  std::vector<WierszBezSamochodu> bezSamochodu;
  std::vector<std::string> uwagi;
};
ImportDoSamochodow PrzygotujImportSamochodow(RodzajWpisow rodzaj, const std::string& bajty,
                                             const std::map<std::string, std::string>& kolumny,
                                             tQpdList& samochody, TSamochod* tylko);
// "pole=kolumna,pole=kolumna" as a map (a comma not followed by a field's name and "="
// belongs to the column's name); raises Wyjatek for an unknown field.
std::map<std::string, std::string> CzytajMapeKolumn(RodzajWpisow rodzaj, const std::string& tekst);

// Appends the new records to the list (which takes them).
void DodajWpisy(ImportWpisow& import, tQpdList& lista);

}  // namespace drogowid
