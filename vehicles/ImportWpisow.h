#pragma once
// Trips and costs entered without their editors: one record from named fields (the
// command line's options), or many from a CSV file (a GPS logger's, a fuel card's, a
// spreadsheet's). The records pass the same checks as in the editors.
//
// The fields, by name: a trip "nazwa", "od" (departure), "do" (arrival), "km", "skad",
// "dokad", "cel", "kierowca", "koszt", "prywatny", "opis" (tax description),
// "komentarz"; a cost "nazwa", "data", "kwota", "netto", "vat", "cel", "prywatny",
// "opis", "komentarz". A cost's net amount and VAT are kept in elements the suite
// leaves empty (kElementNetto, kElementVat in vehicles/KosztSamochodu.h).
//
// A CSV file is UTF-8 (with its mark, or valid throughout) or Windows-1250 (when it looks
// like it; a byte that is neither is named with its line), with no NUL byte, its fields
// divided by ";" or ",", quoted the usual way (a stray quote is refused); its first line
// names the columns (by the field names above, letter case and Polish letters aside, or
// by names mapped to them), each field once. An import is all or nothing: the first bad
// row stops it with its line number.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace drogowid {

class TqpdGenericItem;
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
// a check of the editor fails.
std::unique_ptr<TqpdGenericItem> ZbudujWpis(RodzajWpisow rodzaj, const PolaWpisu& pola);

// An amount "1234,56", "1 234.56" or "-12,5" in 1/10000 zł; false for anything else.
bool CzytajKwote(const std::string& tekst, int64_t& kwota);
// "RRRR-MM-DD" or "DD.MM.RRRR", optionally followed by " GG:MM" or " GG:MM:SS"; false
// for anything else.
bool CzytajDate(const std::string& tekst, double& data);

struct ImportWpisow {
  std::vector<std::unique_ptr<TqpdGenericItem>> nowe;  // in the file's order
  int pominiete = 0;  // rows identical to a record already in the list
};

// Reads the CSV bytes into records for `lista` (the car's trips or costs, left as they
// are). `kolumny` maps field names to the file's own column names (Windows-1250). Raises Wyjatek
// "wiersz N: ..." at the first bad row.
ImportWpisow PrzygotujImport(RodzajWpisow rodzaj, const std::string& bajty,
                             const std::map<std::string, std::string>& kolumny,
                             const tQpdList& lista);
// "pole=kolumna,pole=kolumna" as a map; raises Wyjatek for an unknown field.
std::map<std::string, std::string> CzytajMapeKolumn(RodzajWpisow rodzaj, const std::string& tekst);

// Appends the new records to the list (which takes them).
void DodajWpisy(ImportWpisow& import, tQpdList& lista);

}  // namespace drogowid
