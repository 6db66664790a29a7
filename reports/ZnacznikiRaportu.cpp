/*
 * Rewrites the report tags into renderer mark-up and holds the program's named fonts.
 * PrzygotujZnaczniki applies ZamienWszystkie passes in a fixed order: line-break and continuation
 * shorthands, alignment and page-control tags, then the named font tags, whose replacement is
 * built by ZnacznikCzcionki from the shared font table. PrzeliczWciecia runs last, turning indent
 * tags into device pixels for the page's resolution. The remaining helpers turn grids, plain text
 * and tab-separated schedules into rows and mark-up for the table and text printers.
 */
#include "reports/ZnacznikiRaportu.h"

#include <charconv>
#include <cmath>

#include "base/Teksty.h"

namespace drogowid {
namespace {

char MalaAscii(char z) {
  return (z >= 'A' && z <= 'Z') ? static_cast<char>(z - 'A' + 'a') : z;
}

bool RowneOd(std::string_view tekst, size_t pozycja, std::string_view wzor) {
  // The pattern must fit in what is left of the text from `pozycja`, otherwise it cannot match
  // there.
  if (tekst.size() - pozycja < wzor.size()) return false;
  for (size_t i = 0; i < wzor.size(); ++i)
    if (MalaAscii(tekst[pozycja + i]) != MalaAscii(wzor[i])) return false;
  return true;
}

// A whole number, optional sign; false for anything else (blanks included).
bool Liczba(std::string_view t, long long& n) {
  if (t.empty()) return false;
  const char* p = t.data();
  // std::from_chars accepts a leading minus but not a plus, so a plus is skipped by hand; a lone
  // "+" still fails because nothing is left to parse.
  if (*p == '+') ++p;
  const auto [koniec, blad] = std::from_chars(p, t.data() + t.size(), n);
  // The whole view must be consumed, so "12px" or "5 " is refused rather than read as a prefix.
  return blad == std::errc() && koniec == t.data() + t.size();
}

CzcionkaRaportu Nowa(std::vector<std::string> kroje, int rozmiar, bool pogrubiona = false,
                     bool kursywa = false) {
  CzcionkaRaportu c;
  // Until UtworzCzcionki resolves the installed face, the face in use is the first one of the
  // list.
  c.kroj = kroje.front();
  c.kroje = std::move(kroje);
  c.rozmiar = rozmiar;
  c.pogrubiona = pogrubiona;
  c.kursywa = kursywa;
  return c;
}

}  // namespace

std::array<CzcionkaRaportu, LiczbaCzcionek> DomyslneCzcionki() {
  const std::vector<std::string> tytul = {"Tahoma", "Verdana", "Arial CE", "Arial"};
  const std::vector<std::string> tekst = {"Goudy Old Style CE ATT", "Times New Roman CE",
                                          "Times New Roman"};
  const std::vector<std::string> koperta = {"Verdana", "Tahoma", "Arial CE", "Arial"};
  const std::vector<std::string> fakturaTytul = {"Tahoma", "Verdana", "Georgia", "Arial CE",
                                                 "Arial"};
  const std::vector<std::string> fakturaTekst = {"Goudy Old Style CE ATT", "Times New Roman CE",
                                                 "Times New Roman", "Arial CE", "Arial"};
  // The order must follow the Czcionka enum, because CzcionkaNazwana indexes this array by the
  // enum's value: Title, Text, Opis, Koperta, Okienko, the two CzerwoneDruki entries, then the
  // three invoice fonts.
  return {Nowa(tytul, 12, true),
          Nowa(tekst, 11),
          Nowa(tekst, 8, false, true),
          Nowa(koperta, 14),
          Nowa(koperta, 10),
          Nowa({"Arial CE", "Arial"}, 10),
          Nowa({"Arial CE", "Arial"}, 7),
          Nowa(fakturaTytul, 12, true),
          Nowa(fakturaTekst, 10),
          Nowa(fakturaTekst, 8, false, true)};
}

std::array<CzcionkaRaportu, LiczbaCzcionek>& CzcionkiRaportu() {
  // Built from the defaults on the first call; the settings then change these entries in place,
  // and every later caller sees the changes.
  static std::array<CzcionkaRaportu, LiczbaCzcionek> czcionki = DomyslneCzcionki();
  return czcionki;
}

CzcionkaRaportu& CzcionkaNazwana(Czcionka c) {
  return CzcionkiRaportu()[static_cast<size_t>(c)];
}

std::string ZnacznikCzcionki(const CzcionkaRaportu& c) {
  // When a style is off, its closing tag is written, so one font tag both sets and clears italic,
  // bold and underline.
  return Formatuj("<font face=\"%s\" size=\"%d\">", c.kroj, c.rozmiar) +
         (c.kursywa ? "<i>" : "</i>") + (c.pogrubiona ? "<b>" : "</b>") +
         (c.podkreslona ? "<u>" : "</u>");
}

void ZamienWszystkie(std::string& tekst, std::string_view wzor, std::string_view na) {
  if (wzor.empty() || tekst.size() < wzor.size()) return;
  // Nothing to do in most texts: a cheap look for the first character first.
  const char pierwszy = MalaAscii(wzor[0]);
  const char pierwszyWielki =
      (pierwszy >= 'a' && pierwszy <= 'z') ? static_cast<char>(pierwszy - 'a' + 'A') : pierwszy;
  // Both letter cases of the first character are searched, because the match itself ignores ASCII
  // case.
  size_t i = tekst.find_first_of(std::string{pierwszy, pierwszyWielki});
  if (i == std::string::npos) return;
  std::string wynik;
  size_t skopiowane = 0;
  bool zmiana = false;
  // The scan moves one character at a time and jumps past each match, so inserted text is never
  // searched again: "aaa" with "aa" replaced by "b" becomes "ba".
  for (; i + wzor.size() <= tekst.size();) {
    if (RowneOd(tekst, i, wzor)) {
      if (!zmiana) wynik.reserve(tekst.size() + na.size());
      zmiana = true;
      wynik.append(tekst, skopiowane, i - skopiowane);
      wynik.append(na);
      i += wzor.size();
      skopiowane = i;
    } else {
      ++i;
    }
  }
  // Without a match the text is left untouched and the copy is discarded.
  if (!zmiana) return;
  wynik.append(tekst, skopiowane, std::string::npos);
  tekst = std::move(wynik);
}

void PrzygotujZnaczniki(std::string& t, bool blok, const KontekstZnacznikow& k) {
  const bool znaczniki = t.find('<') != std::string::npos;
  const bool linie = t.find('\r') != std::string::npos;
  if (znaczniki || linie) {
    // Every "<hr>" is first stripped of a following line break; outside a block one break is then
    // put back after each "<hr>", so each rule ends a line exactly once.
    ZamienWszystkie(t, "<hr>\r\n", "<hr>");
    if (!blok) ZamienWszystkie(t, "<hr>", "<hr>\r\n");
    ZamienWszystkie(t, "<br>_", "<br>   ");
    ZamienWszystkie(t, "<hr>_", "<hr>   ");
    // The continuation shorthands: "_" or "." right after a break or rule becomes three spaces,
    // and a line break followed by "." becomes "<br>" plus the spaces.
    ZamienWszystkie(t, "\r\n.", "<br>   ");
    ZamienWszystkie(t, "<br>.", "<br>   ");
    ZamienWszystkie(t, "<hr>.", "<hr>   ");
  }
  if (t.find('<') != std::string::npos) {
    ZamienWszystkie(t, "<center>", "<p align=\"alCenter\">");
    ZamienWszystkie(t, "<right>", "<p align=\"alRight\">");
    ZamienWszystkie(t, "<left>", "<p align=\"alLeft\">");
    // "<lefthalf>" becomes "<half>" before the next pass, so both forms get the surrounding line
    // breaks.
    ZamienWszystkie(t, "<lefthalf>", "<half>");
    ZamienWszystkie(t, "<half>", "\r\n<half>\r\n");
    ZamienWszystkie(t, "<righthalf>", "|");
    ZamienWszystkie(t, "</half>", "\r\n</half>\r\n");
    ZamienWszystkie(t, "<newpage>", "\r\n<newpage>\r\n");
    ZamienWszystkie(t, "<halfpage>", "\r\n<halfpage>\r\n");
    // In invoice mode the three generic font tags are renamed first, so the table below gives them
    // the invoice fonts.
    if (k.faktura) {
      ZamienWszystkie(t, "<opisfont>", "<fakturaopisfont>");
      ZamienWszystkie(t, "<textfont>", "<fakturatextfont>");
      ZamienWszystkie(t, "<titlefont>", "<fakturatitlefont>");
    }
    const std::pair<const char*, Czcionka> fonty[] = {
        {"<opisfont>", Czcionka::Opis},
        {"<textfont>", Czcionka::Text},
        {"<titlefont>", Czcionka::Title},
        {"<kopertafont>", Czcionka::Koperta},
        {"<okienkofont>", Czcionka::Okienko},
        {"<fakturaopisfont>", Czcionka::FakturaOpis},
        {"<fakturafont>", Czcionka::FakturaText},
        {"<fakturatextfont>", Czcionka::FakturaText},
        {"<fakturatitlefont>", Czcionka::FakturaTitle}};
    for (const auto& [znacznik, czcionka] : fonty)
      if (t.find('<') != std::string::npos)
        ZamienWszystkie(t, znacznik, ZnacznikCzcionki(CzcionkaNazwana(czcionka)));
  }
  // This comes after the passes above, so in a block the line breaks they added around "<half>",
  // "<newpage>" and "<halfpage>" also become "<br>".
  if (blok) ZamienWszystkie(t, "\r\n", "<br>");
  PrzeliczWciecia(t, k.ppi, k.szerokoscObszaru);
}

void PrzeliczWciecia(std::string& t, int ppi, int szerokoscObszaru) {
  // Each search resumes one past the tag just handled, so the "<ind x=...>" written in its place
  // is not read again.
  for (size_t i = t.find('<'); i != std::string::npos; i = t.find('<', i + 1)) {
    if (!RowneOd(t, i, "<IND ") && !RowneOd(t, i, "<PROC")) continue;
    // The tag must close within 25 characters of its "<"; a longer or unclosed tag is left as it
    // is.
    const std::string_view okno = std::string_view(t).substr(i, 25);
    const size_t koniec = okno.find('>');
    if (koniec == std::string_view::npos) continue;
    const std::string_view znacznik = okno.substr(0, koniec + 1);
    const size_t c1 = znacznik.find('"');
    const size_t c2 = c1 == std::string_view::npos ? c1 : znacznik.find('"', c1 + 1);
    if (c2 == std::string_view::npos) continue;
    // Only the first quoted value counts, whatever the attribute is called; a value of 0 or one
    // that does not parse leaves the tag unchanged.
    const std::string_view wartosc = znacznik.substr(c1 + 1, c2 - c1 - 1);
    long long n = 0;
    long long x = 0;
    const size_t procent = wartosc.find('%');
    if (procent != std::string_view::npos) {
      if (!Liczba(wartosc.substr(0, procent), n) || n == 0) continue;
      // A per-cent value is a share of the text area: "10%" on an area 4000 pixels wide gives
      // x="400".
      x = std::llround(static_cast<double>(n) * szerokoscObszaru * 0.01);
    } else {
      if (!Liczba(wartosc, n) || n == 0) continue;
      // Other values are screen pixels at 96 per inch: 48 on a 600 ppi page gives x="300".
      x = std::llround(static_cast<double>(n) * ppi / 96.0);
    }
    t.replace(i, znacznik.size(), "<ind x=\"" + std::to_string(x) + "\">");
  }
}

void PrzeniesienieWyrownania::Zastosuj(std::string& linia) {
  const bool akapit = Zawiera("<p", linia);
  const bool prawo = akapit && Zawiera("\"alRight\"", linia);
  const bool srodek = akapit && Zawiera("\"alCenter\"", linia);
  const bool lewo = akapit && Zawiera("\"alLeft\"", linia);
  // The carried alignment is appended before this line's own tags are read, so a line's setting
  // reaches only the lines after it.
  if (prawo_) linia += "<p align=\"alRight\">";
  if (srodek_) linia += "<p align=\"alCenter\">";
  if (prawo) prawo_ = true;
  if (srodek) srodek_ = true;
  // "alLeft" is checked last, so a line that sets both right and left leaves nothing carried.
  if (lewo) prawo_ = srodek_ = false;
}

void TabelaDoWierszy(const std::vector<std::vector<std::string>>& siatka,
                     std::vector<std::string>* wiersze) {
  if (!wiersze) return;
  for (const auto& wiersz : siatka) {
    std::string t;
    for (size_t j = 0; j < wiersz.size(); ++j) {
      if (j) t += '|';
      t += wiersz[j];
    }
    // Rows are appended to whatever `wiersze` already holds; an empty grid row gives an empty
    // string.
    wiersze->push_back(std::move(t));
  }
}

std::string TekstDoHtmlRaportu(std::string_view tekst) {
  std::string t;
  t.reserve(tekst.size());
  for (char z : tekst) {
    if (z == '&')
      t += "&amp;";
    else if (z == '<')
      t += "&lt;";
    else if (z == '>')
      t += "&gt;";
    else
      t += z;
  }
  return t;
}

std::vector<std::string> WierszeHarmonogramu(const std::string& tekst) {
  std::vector<std::string> wiersze = PodzielNaLinie(tekst);
  // The first line is dropped.
  if (!wiersze.empty()) wiersze.erase(wiersze.begin());
  for (auto& w : wiersze) {
    // Only one trailing tab is removed: "A\tB\t" becomes "A|<right>B", so every cell after the
    // first carries "<right>".
    if (!w.empty() && w.back() == '\t') w.pop_back();
    ZamienWszystkie(w, "\t", "|<right>");
  }
  while (!wiersze.empty() && wiersze.back().empty()) wiersze.pop_back();
  return wiersze;
}

}  // namespace drogowid
