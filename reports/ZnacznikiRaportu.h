#pragma once
// The report tags on top of the list mark-up (widgets/Znaczniki.h): named fonts,
// alignment shorthands, page control, indents in screen pixels or per cent and the
// continuation shorthands. PrzygotujZnaczniki rewrites them into renderer tags just
// before a text is measured or drawn. Texts are Windows-1250.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace drogowid {

// The engine's named fonts.
enum class Czcionka {
  Title,
  Text,
  Opis,
  Koperta,
  Okienko,
  CzerwoneDruki,
  CzerwoneDrukiOpis,
  FakturaTitle,
  FakturaText,
  FakturaOpis,
};
inline constexpr int LiczbaCzcionek = 10;

struct CzcionkaRaportu {
  std::vector<std::string> kroje;  // the faces to try, first installed wins
  std::string kroj;                // the face in use
  int rozmiar = 10;                // points
  bool pogrubiona = false;
  bool kursywa = false;
  bool podkreslona = false;
};

// The named fonts of the program, with their defaults until the settings are read.
std::array<CzcionkaRaportu, LiczbaCzcionek>& CzcionkiRaportu();
CzcionkaRaportu& CzcionkaNazwana(Czcionka c);
// The defaults of every named font (faces unresolved: `kroj` is the first face).
std::array<CzcionkaRaportu, LiczbaCzcionek> DomyslneCzcionki();

// What the rewriting depends on: the job's invoice mode, the page's horizontal pixels
// per inch and the width of its text area (device pixels).
struct KontekstZnacznikow {
  bool faktura = false;
  int ppi = 96;
  int szerokoscObszaru = 0;
};

// `<font face="..." size="...">` and the italic, bold and underline tags of the font.
std::string ZnacznikCzcionki(const CzcionkaRaportu& czcionka);

// `blok`: the text is drawn as one box (cell, heading, footer), not split into lines.
void PrzygotujZnaczniki(std::string& tekst, bool blok, const KontekstZnacznikow& kontekst);

// "ind" and "proc" tags (screen pixels or per cent of the text area) into device pixels.
void PrzeliczWciecia(std::string& tekst, int ppi, int szerokoscObszaru);

// Replaces every occurrence of `wzor` (ASCII, any letter case), resuming after the
// text put in.
void ZamienWszystkie(std::string& tekst, std::string_view wzor, std::string_view na);

// The text printer draws each line as a box of its own: a right or centre alignment
// set on one line is carried to the following ones until a line sets "alLeft".
class PrzeniesienieWyrownania {
 public:
  void Zastosuj(std::string& linia);

 private:
  bool prawo_ = false;
  bool srodek_ = false;
};

// One row string per grid row, cells joined by "|"; nothing when `wiersze` is null.
void TabelaDoWierszy(const std::vector<std::vector<std::string>>& siatka,
                     std::vector<std::string>* wiersze);

// Plain text as mark-up: "&", "<" and ">" written as entities; line breaks kept.
std::string TekstDoHtmlRaportu(std::string_view tekst);

// A tab-separated schedule as table rows: every tab becomes "|<right>", the first line
// is dropped (and the empty cell after a row's last tab).
std::vector<std::string> WierszeHarmonogramu(const std::string& tekst);

}  // namespace drogowid
