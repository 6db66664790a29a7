#pragma once
// The list mark-up of rows, labels, grid cells and printouts: "<b>", "<i>", "<u>",
// "<s>", a one-level "font" tag (face, size in points, color), `<p align>`, `<ind x>`,
// "<br>", "<hr>", `<img src="res://NAME">`, a link `<a href="...">` and the entities
// "&lt;", "&gt;", "&amp;", "&quot;". "<z>...</z>" holds data for the program, never shown.
// Tags are matched without regard to case; tags we do not know are dropped.
//
// The tokenizer looks at ASCII bytes only, so it serves Windows-1250 and UTF-8 alike.
// The layout works on UTF-8 (the renderer converts at its Qt edge): it only needs a
// Metryka that measures runs of text, so measuring and drawing share one layout and a
// box of the same width always gives the same height.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace drogowid::znaczniki {

enum class Wyrownanie { Lewo, Srodek, Prawo };

struct Token {
  enum class Rodzaj {
    Tekst,           // `tekst`: a run of text, entities decoded
    Pogrubienie,     // `wlacz`
    Kursywa,         // `wlacz`
    Podkreslenie,    // `wlacz`
    Przekreslenie,   // `wlacz`
    Czcionka,        // `maKroj`/`tekst`, `rozmiar` (> 0 when given), `maKolor`/`kolor`
    KoniecCzcionki,  // "</font>"
    Akapit,          // `wyrownanie`
    KoniecAkapitu,   // "</p>"
    Wciecie,         // `x`, device pixels
    NowaLinia,       // "<br>" or a line break in the text
    Linia,           // "<hr>"
    Obrazek,         // `tekst`: the resource name after "res://"
    Odnosnik,        // `wlacz`, `tekst`: the link's address
  };
  Rodzaj rodzaj = Rodzaj::Tekst;
  std::string tekst;
  bool wlacz = true;
  bool maKroj = false;
  double rozmiar = 0;
  bool maKolor = false;
  uint32_t kolor = 0;  // 0xRRGGBB
  Wyrownanie wyrownanie = Wyrownanie::Lewo;
  int x = 0;
};

std::vector<Token> Tokenizuj(std::string_view tekst);

// A colour value: "clRed" and the other standard colour names (also without "cl"),
// or "#RRGGBB". False when not recognised.
bool CzytajKolor(std::string_view wartosc, uint32_t& kolor);

// The text alone: tags dropped, entities decoded, line breaks as CR LF.
std::string TekstBezZnacznikow(std::string_view tekst);

struct Styl {
  std::string kroj;  // face
  double punkty = 0;
  bool pogrubienie = false;
  bool kursywa = false;
  bool podkreslenie = false;
  bool przekreslenie = false;
  uint32_t kolor = 0;
  std::string odnosnik;  // the address of the link the text belongs to
  bool operator==(const Styl&) const = default;
};

struct MiaraLinii {
  double wznoszenie = 0;  // above the base line
  double zejscie = 0;     // below it
};

// Measures for the layout, in device pixels. Texts are UTF-8.
class Metryka {
 public:
  virtual ~Metryka() = default;
  virtual double Szerokosc(const Styl& styl, std::string_view tekst) = 0;
  virtual MiaraLinii Linia(const Styl& styl) = 0;
  // Width and height of a resource image; zero when there is none of that name.
  virtual void Obrazek(std::string_view nazwa, double& szerokosc, double& wysokosc) = 0;
};

struct Element {
  enum class Rodzaj { Tekst, Obrazek, Linia };
  Rodzaj rodzaj = Rodzaj::Tekst;
  double x = 0;
  double y = 0;  // text: the base line; image and rule: the top
  double szerokosc = 0;
  double wysokosc = 0;
  std::string tekst;  // text, or the image name
  Styl styl;
};

struct Uklad {
  std::vector<Element> elementy;  // relative to the box's top-left corner
  double szerokosc = 0;           // the widest line
  double wysokosc = 0;
  int linie = 0;
  double najszerszeSlowo = 0;  // the widest run without a blank: below it a word breaks
  // The font the canvas keeps after the call: the one in force just before the text's
  // last "font" tag, or the starting one when there is none.
  Styl stylKoncowy;
};

// Lays the text out in a box `szerokoscPudelka` wide, wrapping words at its right edge
// (unless `zawijaj` is off: grid cells); a width of 0 or less neither wraps nor aligns.
// `wyrownanie` is the alignment until a `<p>` tag.
Uklad Rozloz(std::string_view tekst, const Styl& poczatkowy, double szerokoscPudelka,
             Metryka& metryka, Wyrownanie wyrownanie = Wyrownanie::Lewo, bool zawijaj = true);

}  // namespace drogowid::znaczniki
