/*
 * Turns the list mark-up into tokens and lays those tokens out into positioned elements. Tokenizuj
 * scans the bytes once, collecting plain text and decoded entities into text runs and turning each
 * known tag into a style, paragraph, break, image or link token. Ukladacz then replays the tokens
 * in order, holding one pending run of spaces and one pending word, measuring them through the
 * Metryka, and placing them on the current line or wrapping when they do not fit. Element y
 * positions and alignment shifts are fixed only when a line ends. Rozloz ties the two together,
 * and TekstBezZnacznikow reuses the tokenizer to keep the text alone.
 */
#include "widgets/Znaczniki.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace drogowid::znaczniki {
namespace {

// Only A to Z are folded; bytes of 0x80 and above (Polish letters in either coding) are left as
// they are, so comparisons ignore case for ASCII letters only.
char MalaAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool RowneBezWielkosci(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (MalaAscii(a[i]) != MalaAscii(b[i])) return false;
  return true;
}

// Tries every start position; an empty `szukane` is found in any text, even an empty one.
bool ZawieraBezWielkosci(std::string_view tekst, std::string_view szukane) {
  if (szukane.size() > tekst.size()) return false;
  for (size_t i = 0; i + szukane.size() <= tekst.size(); ++i)
    if (RowneBezWielkosci(tekst.substr(i, szukane.size()), szukane)) return true;
  return false;
}

bool Bialy(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct Atrybut {
  std::string nazwa;
  std::string wartosc;
};

struct Znacznik {
  bool zamykajacy = false;
  std::string nazwa;  // lower case
  std::vector<Atrybut> atrybuty;

  // Returns the first attribute of that name, or null. Names were lower-cased when read, so
  // callers must pass lower case; the pointer lives only as long as the Znacznik.
  const std::string* Atr(std::string_view n) const {
    for (const auto& a : atrybuty)
      if (a.nazwa == n) return &a.wartosc;
    return nullptr;
  }
};

// The inside of a tag, between "<" and ">".
Znacznik CzytajZnacznik(std::string_view w) {
  // Example: the inside " font Size='3' color=clRed" gives the name "font" and the attributes
  // "size" = "3" and "color" = "clRed"; "br/" gives the name "br" and no attributes, since slashes
  // between attributes are skipped.
  Znacznik z;
  size_t i = 0;
  while (i < w.size() && Bialy(w[i])) ++i;
  if (i < w.size() && w[i] == '/') {
    z.zamykajacy = true;
    ++i;
  }
  while (i < w.size() && !Bialy(w[i]) && w[i] != '/' && w[i] != '=') z.nazwa += MalaAscii(w[i++]);
  while (i < w.size()) {
    while (i < w.size() && (Bialy(w[i]) || w[i] == '/')) ++i;
    Atrybut a;
    while (i < w.size() && !Bialy(w[i]) && w[i] != '=' && w[i] != '/') a.nazwa += MalaAscii(w[i++]);
    while (i < w.size() && Bialy(w[i])) ++i;
    // An attribute without "=" is kept with an empty value.
    if (i < w.size() && w[i] == '=') {
      ++i;
      while (i < w.size() && Bialy(w[i])) ++i;
      if (i < w.size() && (w[i] == '"' || w[i] == '\'')) {
        const char q = w[i++];
        // An unclosed quote runs to the end of the tag; `i` may then pass the end, which only
        // stops the outer loop.
        const size_t koniec = w.find(q, i);
        const size_t k = koniec == std::string_view::npos ? w.size() : koniec;
        a.wartosc = std::string(w.substr(i, k - i));
        i = k + 1;
      } else {
        while (i < w.size() && !Bialy(w[i])) a.wartosc += w[i++];
      }
    }
    // A value with no name, as in "= x", is read and dropped; every pass consumes at least one
    // character, so the loop ends.
    if (!a.nazwa.empty()) z.atrybuty.push_back(std::move(a));
  }
  return z;
}

// The whole trimmed text must be one integer: "12px" and "" give nothing, and an out-of-range
// number fails in from_chars.
std::optional<int> CzytajCalkowita(std::string_view s) {
  while (!s.empty() && Bialy(s.front())) s.remove_prefix(1);
  while (!s.empty() && Bialy(s.back())) s.remove_suffix(1);
  int v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> CzytajLiczbe(std::string_view s) {
  while (!s.empty() && Bialy(s.front())) s.remove_prefix(1);
  while (!s.empty() && Bialy(s.back())) s.remove_suffix(1);
  double v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also reads "inf" and "nan"; isfinite rejects them, so a size is always an ordinary
  // number.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

struct NazwaKoloru {
  const char* nazwa;
  uint32_t kolor;
};
// The standard colour constants of the platform the suite was written for.
constexpr NazwaKoloru kKolory[] = {
    {"black", 0x000000},   {"maroon", 0x800000},     {"green", 0x008000},   {"olive", 0x808000},
    {"navy", 0x000080},    {"purple", 0x800080},     {"teal", 0x008080},    {"gray", 0x808080},
    {"grey", 0x808080},    {"silver", 0xC0C0C0},     {"red", 0xFF0000},     {"lime", 0x00FF00},
    {"yellow", 0xFFFF00},  {"blue", 0x0000FF},       {"fuchsia", 0xFF00FF}, {"aqua", 0x00FFFF},
    {"white", 0xFFFFFF},   {"moneygreen", 0xC0DCC0}, {"skyblue", 0xA6CAF0}, {"cream", 0xFFFBF0},
    {"medgray", 0xA4A0A0}, {"ltgray", 0xC0C0C0},     {"dkgray", 0x808080},
};

// UTF-8 continuation bytes have the top two bits 10; any other byte starts a character.
bool PoczatekZnakuUtf8(unsigned char b) {
  return (b & 0xC0) != 0x80;
}

}  // namespace

// On false `kolor` is left untouched. "#" must be followed by exactly six hex digits, read as
// 0xRRGGBB.
bool CzytajKolor(std::string_view w, uint32_t& kolor) {
  while (!w.empty() && Bialy(w.front())) w.remove_prefix(1);
  while (!w.empty() && Bialy(w.back())) w.remove_suffix(1);
  if (w.size() == 7 && w[0] == '#') {
    uint32_t v = 0;
    const auto [p, ec] = std::from_chars(w.data() + 1, w.data() + 7, v, 16);
    if (ec != std::errc() || p != w.data() + 7) return false;
    kolor = v;
    return true;
  }
  // The "cl" prefix is dropped only when something follows it, so "clRed" and "red" both name red,
  // while "cl" alone matches nothing.
  if (w.size() > 2 && MalaAscii(w[0]) == 'c' && MalaAscii(w[1]) == 'l') w.remove_prefix(2);
  for (const auto& k : kKolory) {
    if (RowneBezWielkosci(w, k.nazwa)) {
      kolor = k.kolor;
      return true;
    }
  }
  return false;
}

// Text, including decoded entities, gathers in `tekst` and is flushed as one Tekst token before
// any other token, so token order follows the source.
std::vector<Token> Tokenizuj(std::string_view t) {
  std::vector<Token> wynik;
  std::string tekst;
  auto oddajTekst = [&] {
    if (tekst.empty()) return;
    Token tk;
    tk.tekst = std::move(tekst);
    wynik.push_back(std::move(tk));
    // A moved-from string is valid but unspecified; clearing it makes it empty for the next run.
    tekst.clear();
  };
  // The returned reference is used at once, before the next push_back could move the vector.
  auto dodaj = [&](Token::Rodzaj r) -> Token& {
    oddajTekst();
    Token tk;
    tk.rodzaj = r;
    wynik.push_back(std::move(tk));
    return wynik.back();
  };

  size_t i = 0;
  while (i < t.size()) {
    const char c = t[i];
    if (c == '<') {
      // A tag ends at the first ">", so a quoted attribute value cannot hold ">".
      const size_t koniec = t.find('>', i + 1);
      if (koniec == std::string_view::npos) {
        tekst += c;  // no tag can follow: a plain "<"
        ++i;
        continue;
      }
      const Znacznik z = CzytajZnacznik(t.substr(i + 1, koniec - i - 1));
      i = koniec + 1;
      using R = Token::Rodzaj;
      const std::string& n = z.nazwa;
      if (n == "b" || n == "strong") {
        // The closing form gives the same token with `wlacz` false: "<b>x</b>" is bold on, "x",
        // bold off.
        dodaj(R::Pogrubienie).wlacz = !z.zamykajacy;
      } else if (n == "i" || n == "em") {
        dodaj(R::Kursywa).wlacz = !z.zamykajacy;
      } else if (n == "u") {
        dodaj(R::Podkreslenie).wlacz = !z.zamykajacy;
      } else if (n == "s" || n == "strike") {
        dodaj(R::Przekreslenie).wlacz = !z.zamykajacy;
      } else if (n == "font") {
        if (z.zamykajacy) {
          dodaj(R::KoniecCzcionki);
          continue;
        }
        Token& f = dodaj(R::Czcionka);
        if (const auto* a = z.Atr("face")) {
          // An empty face leaves `maKroj` false, so the layout keeps the current face.
          f.maKroj = !a->empty();
          f.tekst = *a;
        }
        if (const auto* a = z.Atr("size")) {
          const auto v = CzytajLiczbe(*a);
          // Only sizes strictly between 0 and 1000 are taken; any other leaves `rozmiar` at 0,
          // meaning not given.
          if (v && *v > 0 && *v < 1000) f.rozmiar = *v;
        }
        if (const auto* a = z.Atr("color")) f.maKolor = CzytajKolor(*a, f.kolor);
      } else if (n == "p") {
        if (z.zamykajacy) {
          dodaj(R::KoniecAkapitu);
          continue;
        }
        Token& p = dodaj(R::Akapit);
        if (const auto* a = z.Atr("align")) {
          // Matched anywhere in the value and "center" first, so "rightcenter" centres; anything
          // else stays Lewo.
          if (ZawieraBezWielkosci(*a, "center"))
            p.wyrownanie = Wyrownanie::Srodek;
          else if (ZawieraBezWielkosci(*a, "right"))
            p.wyrownanie = Wyrownanie::Prawo;
        }
      } else if (n == "ind" && !z.zamykajacy) {
        const auto* a = z.Atr("x");
        // A missing, negative or non-integer x drops the tag with no token.
        const auto v = a ? CzytajCalkowita(*a) : std::nullopt;
        if (v && *v >= 0) dodaj(R::Wciecie).x = *v;
      } else if (n == "br" && !z.zamykajacy) {
        dodaj(R::NowaLinia);
      } else if (n == "hr" && !z.zamykajacy) {
        dodaj(R::Linia);
      } else if (n == "z" && !z.zamykajacy) {
        // Hidden data: everything up to "</z>" (or the end) is skipped.
        size_t k = i;
        // The first "</z>" ends the data, case-blind, so a nested "<z>" is not counted; with none,
        // the rest of the text is skipped.
        while (k < t.size() && !(t.size() - k >= 4 && RowneBezWielkosci(t.substr(k, 4), "</z>")))
          ++k;
        i = std::min(t.size(), k + 4);
      } else if (n == "a") {
        // Both "<a>" and "</a>" give an Odnosnik token; only the opening one carries the address.
        Token& a = dodaj(R::Odnosnik);
        a.wlacz = !z.zamykajacy;
        if (const auto* h = z.Atr("href")) a.tekst = *h;
      } else if (n == "img" && !z.zamykajacy) {
        // Only the program's own resources; nothing is read from paths or addresses.
        const auto* a = z.Atr("src");
        if (a && a->size() > 6 && RowneBezWielkosci(std::string_view(*a).substr(0, 6), "res://"))
          dodaj(R::Obrazek).tekst = a->substr(6);
      }
      continue;
    }
    if (c == '&') {
      static constexpr std::pair<std::string_view, char> kEncje[] = {
          {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}};
      bool byla = false;
      for (const auto& [encja, znak] : kEncje) {
        // Entities are matched case-blind, so "&LT;" also decodes; an unknown one such as "&nbsp;"
        // stays as literal text, starting with its "&".
        if (t.size() - i >= encja.size() && RowneBezWielkosci(t.substr(i, encja.size()), encja)) {
          tekst += znak;
          i += encja.size();
          byla = true;
          break;
        }
      }
      if (!byla) {
        tekst += c;
        ++i;
      }
      continue;
    }
    // A line break becomes its own token, a tab one space, and a CR is dropped, so "\r\n" gives a
    // single NowaLinia.
    if (c == '\n') {
      dodaj(Token::Rodzaj::NowaLinia);
    } else if (c == '\t') {
      tekst += ' ';
    } else if (c != '\r') {
      tekst += c;
    }
    ++i;
  }
  oddajTekst();
  return wynik;
}

// Images and rules vanish; "<br>" and a line break in the text both give CR LF.
std::string TekstBezZnacznikow(std::string_view t) {
  std::string wynik;
  for (const Token& tk : Tokenizuj(t)) {
    if (tk.rodzaj == Token::Rodzaj::Tekst)
      wynik += tk.tekst;
    else if (tk.rodzaj == Token::Rodzaj::NowaLinia)
      wynik += "\r\n";
  }
  return wynik;
}

namespace {

// Lets a word measured a hair too wide still fit: a 100.005 pixel word fits a 100 pixel box.
constexpr double kTolerancja = 0.01;
constexpr uint32_t kKolorOdnosnika = 0x0000FF;

// Lays out the tokens once: Wykonaj moves the result out, so each object serves one call. Elements
// from `poczatekLinii_` to the end belong to the open line, and their y and alignment shift are
// set when it ends.
class Ukladacz {
 public:
  Ukladacz(const Styl& styl, double szerokosc, Metryka& m, Wyrownanie w, bool zawijaj)
      : m_(m), w_(szerokosc), zawijaj_(zawijaj && szerokosc > 0), s_(styl), wyr_(w) {
    u_.stylKoncowy = styl;
  }

  Uklad Wykonaj(const std::vector<Token>& tokeny) {
    using R = Token::Rodzaj;
    for (const Token& t : tokeny) {
      switch (t.rodzaj) {
        case R::Tekst:
          Tekst(t.tekst);
          break;
        case R::Pogrubienie:
          s_.pogrubienie = t.wlacz;
          break;
        case R::Kursywa:
          s_.kursywa = t.wlacz;
          break;
        case R::Podkreslenie:
          s_.podkreslenie = t.wlacz;
          break;
        case R::Przekreslenie:
          s_.przekreslenie = t.wlacz;
          break;
        case R::Czcionka:
          // Each "font" tag overwrites the saved style, so "</font>" returns to the style before
          // the latest tag: after "<font size=10><font size=12></font>" the size is 10, and a
          // second "</font>" restores 10 again. Only face, size and colour are restored, not bold
          // or italic.
          u_.stylKoncowy = s_;
          przedCzcionka_ = s_;
          if (t.maKroj) s_.kroj = t.tekst;
          if (t.rozmiar > 0) s_.punkty = t.rozmiar;
          if (t.maKolor) s_.kolor = t.kolor;
          break;
        case R::KoniecCzcionki:
          if (przedCzcionka_) {  // one level only: no deeper stack
            s_.kroj = przedCzcionka_->kroj;
            s_.punkty = przedCzcionka_->punkty;
            s_.kolor = przedCzcionka_->kolor;
          }
          break;
        case R::Akapit:
          wyr_ = t.wyrownanie;
          break;
        case R::KoniecAkapitu:
          // Pending spaces are dropped, and the line is ended only when it holds something, so
          // "</p>" right after "<br>" adds no empty line. Alignment falls back to Lewo, not to the
          // one passed to Rozloz.
          UmiescSlowo();
          spacje_.clear();
          szerSpacji_ = 0;
          if (poczatekLinii_ < u_.elementy.size()) ZakonczLinie(false);
          wyr_ = Wyrownanie::Lewo;
          break;
        case R::Wciecie:
          UmiescSlowo();
          // Pending spaces move the pen without being placed; then the pen moves to x if that is
          // further right. Example: pen 30 plus 5 of spaces with x = 20 leaves the pen at 35.
          x_ += szerSpacji_;
          spacje_.clear();
          szerSpacji_ = 0;
          x_ = std::max(x_, static_cast<double>(t.x));  // a tab stop that only moves right
          break;
        case R::NowaLinia:
          UmiescSlowo();
          spacje_.clear();
          szerSpacji_ = 0;
          ZakonczLinie(false);
          // Marks the break so that a break at the very end of the text still yields a final empty
          // line.
          jawna_ = true;
          break;
        case R::Linia:
          UmiescSlowo();
          spacje_.clear();
          szerSpacji_ = 0;
          ZakonczLinie(true);
          break;
        case R::Odnosnik:
          if (t.wlacz) {
            // A nested opening is ignored; a closing without an opening changes nothing.
            if (!s_.odnosnik.empty()) break;  // links do not nest
            przedOdnosnikiem_ = s_;
            // An empty address becomes " " so that a non-empty `odnosnik` always marks link text.
            s_.odnosnik = t.tekst.empty() ? std::string(" ") : t.tekst;
            s_.podkreslenie = true;
            s_.kolor = kKolorOdnosnika;
          } else if (przedOdnosnikiem_) {
            s_.odnosnik.clear();
            s_.podkreslenie = przedOdnosnikiem_->podkreslenie;
            s_.kolor = przedOdnosnikiem_->kolor;
            przedOdnosnikiem_.reset();
          }
          break;
        case R::Obrazek: {
          Kawalek k;
          k.styl = s_;
          k.obrazek = true;
          k.tekst = t.tekst;
          m_.Obrazek(t.tekst, k.szer, k.wys);
          // Images join the pending word, so text glued to an image wraps with it.
          DodajDoSlowa(std::move(k));
          break;
        }
      }
    }
    UmiescSlowo();
    // Also ends a line after a trailing break, and gives empty text one line of the current
    // style's height.
    if (poczatekLinii_ < u_.elementy.size() || jawna_ || u_.linie == 0) ZakonczLinie(false);
    // A rule spans the box or, with no width, the widest line.
    const double szerLinii = w_ > 0 ? w_ : u_.szerokosc;
    for (auto& e : u_.elementy)
      if (e.rodzaj == Element::Rodzaj::Linia) e.szerokosc = szerLinii;
    u_.wysokosc = gora_;
    return std::move(u_);
  }

 private:
  // A run in one style, or one image; `wys` is used for images only.
  struct Kawalek {
    Styl styl;
    std::string tekst;
    double szer = 0;
    double wys = 0;
    bool obrazek = false;
  };

  // Splits the text into alternating runs of spaces and non-spaces. A space run first places the
  // pending word, then joins the pending spaces; a same-style run is merged and measured as a
  // whole.
  void Tekst(const std::string& t) {
    size_t i = 0;
    while (i < t.size()) {
      const bool spacja = t[i] == ' ';
      size_t j = i;
      while (j < t.size() && (t[j] == ' ') == spacja) ++j;
      const std::string kawalek = t.substr(i, j - i);
      if (spacja) {
        UmiescSlowo();
        if (!spacje_.empty() && spacje_.back().styl == s_) {
          spacje_.back().tekst += kawalek;
          spacje_.back().szer = m_.Szerokosc(s_, spacje_.back().tekst);
        } else {
          spacje_.push_back({s_, kawalek, m_.Szerokosc(s_, kawalek), 0, false});
        }
        szerSpacji_ = 0;
        for (const auto& k : spacje_) szerSpacji_ += k.szer;
      } else {
        DodajDoSlowa({s_, kawalek, 0, 0, false});
      }
      i = j;
    }
  }

  void DodajDoSlowa(Kawalek k) {
    // Same-style text is merged and the whole piece measured again, so the word's width is not a
    // sum of separately measured parts.
    if (!k.obrazek && !slowo_.empty() && !slowo_.back().obrazek && slowo_.back().styl == k.styl) {
      szerSlowa_ -= slowo_.back().szer;
      slowo_.back().tekst += k.tekst;
      slowo_.back().szer = m_.Szerokosc(k.styl, slowo_.back().tekst);
      szerSlowa_ += slowo_.back().szer;
      return;
    }
    if (!k.obrazek) k.szer = m_.Szerokosc(k.styl, k.tekst);
    szerSlowa_ += k.szer;
    slowo_.push_back(std::move(k));
  }

  // An indent alone makes the line non-empty.
  bool LiniaPusta() const { return poczatekLinii_ == u_.elementy.size() && x_ == 0; }
  bool Miesci(double szer) const { return !zawijaj_ || x_ + szer <= w_ + kTolerancja; }

  // Example: box 100, pen at 80, spaces 4 and word 20 need 104, so the line ends and the spaces
  // are dropped. Spaces are also dropped at the start of a line begun by wrapping, but kept at the
  // start of the text or after a break. A word that is still too wide for the room left is broken.
  void UmiescSlowo() {
    if (slowo_.empty()) return;
    u_.najszerszeSlowo = std::max(u_.najszerszeSlowo, szerSlowa_);
    if (!LiniaPusta() && !Miesci(szerSpacji_ + szerSlowa_)) {
      ZakonczLinie(false);
      poZawinieciu_ = true;
    } else if (!(LiniaPusta() && poZawinieciu_)) {
      for (auto& k : spacje_) Umiesc(k, false);
    }
    spacje_.clear();
    szerSpacji_ = 0;
    if (Miesci(szerSlowa_)) {
      for (auto& k : slowo_) Umiesc(k, true);
    } else {
      ZlamSlowo();
    }
    slowo_.clear();
    szerSlowa_ = 0;
  }

  // A word wider than the box is broken between characters.
  void ZlamSlowo() {
    for (auto& k : slowo_) {
      if (k.obrazek) {
        if (!LiniaPusta() && !Miesci(k.szer)) Zawin();
        Umiesc(k, true);
        continue;
      }
      std::string reszta = k.tekst;
      while (!reszta.empty()) {
        const double cala = m_.Szerokosc(k.styl, reszta);
        if (Miesci(cala)) {
          Kawalek c{k.styl, reszta, cala, 0, false};
          Umiesc(c, true);
          break;
        }
        std::vector<size_t> granice;  // ends of whole characters
        for (size_t p = 1; p <= reszta.size(); ++p)
          if (p == reszta.size() || PoczatekZnakuUtf8(static_cast<unsigned char>(reszta[p])))
            granice.push_back(p);
        // Binary search for `lo`, the most whole characters whose prefix fits; rounding `mid` up
        // keeps the loop moving when hi = lo + 1.
        size_t lo = 0, hi = granice.size();  // characters that fit: [0, lo]
        while (lo < hi) {
          const size_t mid = (lo + hi + 1) / 2;
          if (Miesci(m_.Szerokosc(k.styl, std::string_view(reszta).substr(0, granice[mid - 1]))))
            lo = mid;
          else
            hi = mid - 1;
        }
        // When not even one character fits, a non-empty line is ended and the same rest retried;
        // on an empty line one character is forced, so every pass makes progress.
        if (lo == 0) {
          if (!LiniaPusta()) {
            Zawin();
            continue;
          }
          lo = 1;  // at least one character per line
        }
        const std::string glowa = reszta.substr(0, granice[lo - 1]);
        Kawalek c{k.styl, glowa, m_.Szerokosc(k.styl, glowa), 0, false};
        Umiesc(c, true);
        reszta.erase(0, granice[lo - 1]);
        // Wraps only when text remains, so the last piece leaves the pen on its line for what
        // follows.
        if (!reszta.empty()) Zawin();
      }
    }
  }

  void Zawin() {
    ZakonczLinie(false);
    poZawinieciu_ = true;
  }

  // Spaces are placed with `tresc` false, so `xTresci_` ends at the last word and trailing spaces
  // count neither in the line width nor in alignment.
  void Umiesc(const Kawalek& k, bool tresc) {
    Element e;
    e.rodzaj = k.obrazek ? Element::Rodzaj::Obrazek : Element::Rodzaj::Tekst;
    e.x = x_;
    e.szerokosc = k.szer;
    e.tekst = k.tekst;
    e.styl = k.styl;
    if (k.obrazek) {
      e.wysokosc = k.wys;
      wzn_ = std::max(wzn_, k.wys);
    } else {
      const MiaraLinii ml = m_.Linia(k.styl);
      e.wysokosc = ml.wznoszenie + ml.zejscie;
      wzn_ = std::max(wzn_, ml.wznoszenie);
      zej_ = std::max(zej_, ml.zejscie);
    }
    u_.elementy.push_back(std::move(e));
    x_ += k.szer;
    if (tresc) xTresci_ = x_;
  }

  // Height is the largest ascent plus the largest descent. An empty line takes the current style's
  // height, or 0 under a rule. The shift uses the alignment in force when the line ends and
  // applies only when the content is narrower than the box. Example: ascent 12, descent 4, top 0
  // gives a text base line at 12, a 10 pixel image at y 2, and the next line at 16.
  void ZakonczLinie(bool regula) {
    double wysokosc = wzn_ + zej_;
    const bool maElementy = poczatekLinii_ < u_.elementy.size();
    if (!maElementy) {
      const MiaraLinii ml = m_.Linia(s_);
      wysokosc = regula ? 0 : ml.wznoszenie + ml.zejscie;
    }
    double przesuniecie = 0;
    if (w_ > xTresci_) {
      if (wyr_ == Wyrownanie::Prawo) przesuniecie = w_ - xTresci_;
      if (wyr_ == Wyrownanie::Srodek) przesuniecie = (w_ - xTresci_) / 2;
    }
    for (size_t i = poczatekLinii_; i < u_.elementy.size(); ++i) {
      Element& e = u_.elementy[i];
      e.x += przesuniecie;
      e.y = e.rodzaj == Element::Rodzaj::Obrazek ? gora_ + wzn_ - e.wysokosc : gora_ + wzn_;
    }
    u_.szerokosc = std::max(u_.szerokosc, xTresci_);
    gora_ += wysokosc;
    ++u_.linie;
    if (regula) {
      // The rule runs one pixel below the line, and the next line starts below it.
      Element e;
      e.rodzaj = Element::Rodzaj::Linia;
      e.y = gora_ + 1;
      e.wysokosc = 1;
      u_.elementy.push_back(std::move(e));
      // The rule takes 3 pixels: one gap, one for the rule, one below it.
      gora_ += 3;
    }
    poczatekLinii_ = u_.elementy.size();
    x_ = xTresci_ = wzn_ = zej_ = 0;
    jawna_ = false;
    poZawinieciu_ = false;
  }

  Metryka& m_;
  const double w_;
  const bool zawijaj_;
  Styl s_;
  Wyrownanie wyr_;
  std::optional<Styl> przedCzcionka_;
  std::optional<Styl> przedOdnosnikiem_;
  Uklad u_;

  size_t poczatekLinii_ = 0;
  double x_ = 0;
  double xTresci_ = 0;
  double wzn_ = 0;
  double zej_ = 0;
  double gora_ = 0;
  bool jawna_ = false;         // the line was started by a line break
  bool poZawinieciu_ = false;  // the line was started by wrapping: its leading spaces go

  // The pending spaces and word with their summed widths, placed by UmiescSlowo.
  std::vector<Kawalek> spacje_;
  double szerSpacji_ = 0;
  std::vector<Kawalek> slowo_;
  double szerSlowa_ = 0;
};

}  // namespace

// Tokenizes and lays out in one step; the Metryka is used only during the call.
Uklad Rozloz(std::string_view tekst, const Styl& poczatkowy, double szerokoscPudelka,
             Metryka& metryka, Wyrownanie wyrownanie, bool zawijaj) {
  return Ukladacz(poczatkowy, szerokoscPudelka, metryka, wyrownanie, zawijaj)
      .Wykonaj(Tokenizuj(tekst));
}

}  // namespace drogowid::znaczniki
