#pragma once
// The logic of the parties table window (TeDaneTabela): the 21 columns of every party
// plus one empty row, cells written straight into the parties, the CSV import and the
// exports. Any text survives an export and an import: a field holding a separator, a
// quote or a line break is quoted; a UTF-8 or Windows-1250 file is read; a character
// Windows-1250 cannot hold, or a quote left open, stops the import with the line named
// and nothing added.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "store/PlikEksportu.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"

namespace drogowid {

class DaneTabela {
 public:
  static constexpr int Kolumn = 21;

  explicit DaneTabela(tQpdList& lista);

  static const std::array<std::string, Kolumn>& Naglowki();
  static std::string& Pole(TDane& d, int kolumna);

  // Rows without the header: one per party and an empty one at the end.
  int Wierszy() const { return static_cast<int>(strony_.size()) + 1; }
  tQpdItem* Strona(int wiersz) const;
  std::string Komorka(int wiersz, int kolumna) const;
  // A cell edited: into the party's field; the empty row first gets a new party,
  // appended to the list.
  void UstawKomorke(int wiersz, int kolumna, const std::string& tekst);
  void Wypelnij();
  // "Anuluj": every party edited in the table gets its data back, and the parties added
  // here (typed into the empty row or imported) leave the list.
  void Cofnij();

  // "Import z pliku CSV...": asks for the file, shows the parties read in the list
  // window and appends them when confirmed. Returns how many were added.
  int ImportCSV();
  int ImportCSV(const std::string& plik);
  // "Eksport do pliku CSV...": one TabRow a party.
  void EksportCSV();
  std::string TekstEksportuCSV() const;

  // "Zapisz do pliku": the whole table with its header.
  enum class Format { Tekst, CSV, Word, Excel, Html };
  std::string Eksport(Format format) const;
  // The save dialog's formats: text and CSV in UTF-8 or Windows-1250, the pages as they are.
  static std::vector<FormatEksportu> FormatyZapisu(Format format);
  void ZapiszDoPliku(Format format);

 private:
  tQpdList& lista_;
  std::vector<tQpdItem*> strony_;
  // What "Anuluj" puts back: the entries of the list when the window opened and the
  // data of each party before its first edit.
  std::vector<TObject*> naPoczatku_;
  std::vector<std::pair<tQpdItem*, TDane>> przedZmiana_;
};

// Text of a file as Windows-1250: a UTF-8 file (with or without its mark) is converted,
// anything else taken as it is. A character the code page cannot hold raises a message
// naming its line.
std::string TekstPlikuCp1250(const std::string& bajty);
// The records of an import text: blank lines skipped, fields split at TAB (or at ";"
// in a record with no TAB and more than 10 semicolons), quoted fields may hold
// separators, quotes ("") and line breaks. A quote left open raises a message naming
// its line. `linie`, when given, receives the line each record begins on.
std::vector<std::vector<std::string>> RekordyCSV(const std::string& tekst,
                                                 std::vector<int>* linie = nullptr);
// What a parties import file may hold: its size, the fields of a record (TabRow's), the
// characters of a field.
inline constexpr size_t kMaksRozmiarImportuStron = 16u << 20;
inline constexpr int kPolWierszaStrony = 22;
inline constexpr size_t kMaksDlugoscPolaStrony = 1000;
// Parties of an import file's bytes (FromTabRow of each record); a record with more
// fields than a party has, or a field longer than the bound, is refused with its line.
std::vector<std::unique_ptr<tQpdItem>> StronyZCSV(const std::string& bajty);
// A field quoted when it holds the separator, a quote or a line break.
std::string PoleCSV(const std::string& pole, char separator);
// A cell of a CSV file meant for a spreadsheet ("Zapisz do pliku CSV"): a text that a
// spreadsheet would take for a formula (beginning with "=", "+", "-", "@", TAB or CR) gets
// an apostrophe in front. The text export's bytes stay as typed: other programs read them.
std::string KomorkaArkusza(const std::string& pole);

}  // namespace drogowid
