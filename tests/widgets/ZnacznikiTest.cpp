#include "widgets/Znaczniki.h"

#include <gtest/gtest.h>

namespace drogowid::znaczniki {
namespace {

// Every character 10 pixels wide, every line 10 high (8 above the base line); a size
// given in points scales both.
class StalaMetryka final : public Metryka {
 public:
  double Szerokosc(const Styl& s, std::string_view t) override {
    return static_cast<double>(t.size()) * 10 * Skala(s);
  }
  MiaraLinii Linia(const Styl& s) override { return {8 * Skala(s), 2 * Skala(s)}; }
  void Obrazek(std::string_view nazwa, double& szer, double& wys) override {
    szer = nazwa == "TDI_ZUS" ? 16 : 0;
    wys = nazwa == "TDI_ZUS" ? 30 : 0;
  }
  static double Skala(const Styl& s) { return s.punkty > 0 ? s.punkty / 10 : 1; }
};

Styl Start() {
  Styl s;
  s.kroj = "Arial";
  s.punkty = 10;
  return s;
}

Uklad Uloz(std::string_view tekst, double szerokosc) {
  StalaMetryka m;
  return Rozloz(tekst, Start(), szerokosc, m);
}

// The texts of the laid-out text elements with their positions, "text@x,y".
std::vector<std::string> Slowa(const Uklad& u) {
  std::vector<std::string> w;
  for (const auto& e : u.elementy)
    if (e.rodzaj == Element::Rodzaj::Tekst)
      w.push_back(e.tekst + "@" + std::to_string(static_cast<int>(e.x)) + "," +
                  std::to_string(static_cast<int>(e.y)));
  return w;
}

TEST(Znaczniki, TokenizerDecodesEntitiesAndIgnoresCase) {
  const auto t = Tokenizuj("&LT;b&gt; &amp;&quot;&nbsp;<B>x</b><Br><HR><unknown a=1>y<");
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(t[0].tekst, "<b> &\"&nbsp;");  // the entity form of "<b>" prints, not bold
  EXPECT_EQ(t[1].rodzaj, Token::Rodzaj::Pogrubienie);
  EXPECT_TRUE(t[1].wlacz);
  EXPECT_EQ(t[3].rodzaj, Token::Rodzaj::Pogrubienie);
  EXPECT_FALSE(t[3].wlacz);
  EXPECT_EQ(t[4].rodzaj, Token::Rodzaj::NowaLinia);
  EXPECT_EQ(t[5].rodzaj, Token::Rodzaj::Linia);
  EXPECT_EQ(t[6].tekst, "y<");  // an unknown tag is dropped, a lone "<" stays
}

TEST(Znaczniki, TokenizerReadsFontParagraphIndentAndImageTags) {
  const auto t = Tokenizuj(
      "<font face=\"Times New Roman\" size=\"12\" color=\"clNavy\"><FONT color='#C41E3A'>"
      "<p align=\"alRight\"><P ALIGN=center><ind x=\"250\"><ind x=\"25%\">"
      "<IMG src=\"res://TDI_ZUS\" align=\"bottom\"><img src=\"/etc/passwd\">\r\n");
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(t[0].tekst, "Times New Roman");
  EXPECT_EQ(t[0].rozmiar, 12);
  EXPECT_TRUE(t[0].maKolor);
  EXPECT_EQ(t[0].kolor, 0x000080u);
  EXPECT_FALSE(t[1].maKroj);
  EXPECT_EQ(t[1].kolor, 0xC41E3Au);
  EXPECT_EQ(t[2].wyrownanie, Wyrownanie::Prawo);
  EXPECT_EQ(t[3].wyrownanie, Wyrownanie::Srodek);
  EXPECT_EQ(t[4].x, 250);            // the per-cent form is the print engine's to convert: dropped
  EXPECT_EQ(t[5].tekst, "TDI_ZUS");  // only resources; a path is never read
  EXPECT_EQ(t[6].rodzaj, Token::Rodzaj::NowaLinia);
}

TEST(Znaczniki, ColourNames) {
  uint32_t k = 1;
  EXPECT_TRUE(CzytajKolor("clRed", k));
  EXPECT_EQ(k, 0xFF0000u);
  EXPECT_TRUE(CzytajKolor("CLGREEN", k));
  EXPECT_EQ(k, 0x008000u);
  EXPECT_TRUE(CzytajKolor("gray", k));
  EXPECT_EQ(k, 0x808080u);
  EXPECT_FALSE(CzytajKolor("#12345", k));
  EXPECT_FALSE(CzytajKolor("clNiebieski", k));
}

TEST(Znaczniki, WrapsWordsAtTheRightEdge) {
  const Uklad u = Uloz("aaa bbb ccc", 75);
  EXPECT_EQ(Slowa(u), (std::vector<std::string>{"aaa@0,8", " @30,8", "bbb@40,8", "ccc@0,18"}));
  EXPECT_EQ(u.linie, 2);
  EXPECT_EQ(u.wysokosc, 20);
  EXPECT_EQ(u.szerokosc, 70);
  // No width: no wrapping.
  EXPECT_EQ(Uloz("aaa bbb ccc", 0).linie, 1);
  EXPECT_EQ(Uloz("aaa bbb ccc", 0).szerokosc, 110);
}

TEST(Znaczniki, WordSpanningTagsIsNotBrokenAndLongWordsAre) {
  // "<b>ab</b>cd" is one word: it moves to the next line whole.
  EXPECT_EQ(Slowa(Uloz("xx <b>ab</b>cd", 50)),
            (std::vector<std::string>{"xx@0,8", "ab@0,18", "cd@20,18"}));
  EXPECT_EQ(Slowa(Uloz("abcdefg", 35)),
            (std::vector<std::string>{"abc@0,8", "def@0,18", "g@0,28"}));
}

TEST(Znaczniki, LineBreaksRulesAndEmptyText) {
  struct Przypadek {
    const char* tekst;
    double wysokosc;
    int linie;
  } przypadki[] = {
      {"", 10, 1},                               // an empty box measures one line
      {"abc<br>", 20, 2},                        // the line after a break counts, even empty
      {"a<br><br>b", 30, 3}, {"a\r\nb", 20, 2},  // CR LF breaks the line like "<br>"
      {"abc<hr>", 13, 1},                        // the rule 1 pixel below, the next line below it
      {"abc<hr>def", 23, 2}, {"<hr>", 3, 1},
  };
  for (const auto& p : przypadki) {
    const Uklad u = Uloz(p.tekst, 200);
    EXPECT_EQ(u.wysokosc, p.wysokosc) << p.tekst;
    EXPECT_EQ(u.linie, p.linie) << p.tekst;
  }
  const Uklad u = Uloz("abc<hr>def", 200);
  const auto regula = std::find_if(u.elementy.begin(), u.elementy.end(), [](const Element& e) {
    return e.rodzaj == Element::Rodzaj::Linia;
  });
  ASSERT_NE(regula, u.elementy.end());
  EXPECT_EQ(regula->y, 11);
  EXPECT_EQ(regula->szerokosc, 200);  // across the box
}

TEST(Znaczniki, SpacesAfterBreakIndentButNotAfterWrap) {
  EXPECT_EQ(Slowa(Uloz("a<br>   b", 200)),
            (std::vector<std::string>{"a@0,8", "   @0,18", "b@30,18"}));
  EXPECT_EQ(Slowa(Uloz("aaa   bbb", 40)), (std::vector<std::string>{"aaa@0,8", "bbb@0,18"}));
}

TEST(Znaczniki, IndentIsATabStopThatOnlyMovesRight) {
  EXPECT_EQ(Slowa(Uloz("ab<ind x=\"50\">c", 200)), (std::vector<std::string>{"ab@0,8", "c@50,8"}));
  EXPECT_EQ(Slowa(Uloz("abcdefg<ind x=\"50\">c", 200)),
            (std::vector<std::string>{"abcdefg@0,8", "c@70,8"}));
}

TEST(Znaczniki, ParagraphAlignmentHoldsForTheLineAndTheNextOnes) {
  EXPECT_EQ(Slowa(Uloz("<p align=\"alRight\">ab<br>c", 100)),
            (std::vector<std::string>{"ab@80,8", "c@90,18"}));
  EXPECT_EQ(Slowa(Uloz("ab<p align=\"alCenter\">", 100)), (std::vector<std::string>{"ab@40,8"}));
  EXPECT_EQ(Slowa(Uloz("<p align=\"alRight\">a</p>b", 100)),
            (std::vector<std::string>{"a@90,8", "b@0,18"}));
  StalaMetryka m;
  EXPECT_EQ(Slowa(Rozloz("ab", Start(), 100, m, Wyrownanie::Prawo)),
            (std::vector<std::string>{"ab@80,8"}));
}

TEST(Znaczniki, FontTagHasOneLevelAndDecidesTheFontLeftAfterTheCall) {
  const Uklad u =
      Uloz("<font color=\"clRed\">a<font color=\"#00FF00\" size=\"20\">b</font>c</font>d", 0);
  ASSERT_EQ(u.elementy.size(), 3u);
  EXPECT_EQ(u.elementy[1].styl.punkty, 20);
  // Back to before the latest tag, and no deeper: "c" and "d" are one red run.
  EXPECT_EQ(u.elementy[2].tekst, "cd");
  EXPECT_EQ(u.elementy[2].styl.kolor, 0xFF0000u);
  EXPECT_EQ(u.elementy[1].y, 16);  // one base line for the whole line
  EXPECT_EQ(u.wysokosc, 20);

  EXPECT_EQ(Uloz("<b><i>x", 0).stylKoncowy, Start());  // no font tag: the starting font
  const Uklad z = Uloz("<font size=\"20\">a</font><b><font face=\"Tahoma\">b", 0);
  Styl oczekiwany = Start();
  oczekiwany.pogrubienie = true;
  EXPECT_EQ(z.stylKoncowy, oczekiwany);  // the font just before the last font tag
}

TEST(Znaczniki, ImagesSitOnTheBaseLine) {
  const Uklad u = Uloz("a<IMG src=\"res://TDI_ZUS\">b<img src=\"res://BRAK\">", 0);
  ASSERT_EQ(u.elementy.size(), 4u);
  EXPECT_EQ(u.elementy[1].rodzaj, Element::Rodzaj::Obrazek);
  EXPECT_EQ(u.elementy[1].x, 10);
  EXPECT_EQ(u.elementy[1].y, 0);
  EXPECT_EQ(u.elementy[2].x, 26);
  EXPECT_EQ(u.wysokosc, 32);
}

TEST(Znaczniki, TextWithoutTags) {
  EXPECT_EQ(TekstBezZnacznikow("<b>Kowalski</b> &amp; syn<br>Kraków"), "Kowalski & syn\r\nKraków");
}

// "<z>" holds data the program reads and nobody sees; a link is underlined blue text that
// carries its address and gives back the colour around it.
TEST(Znaczniki, HiddenPartAndLinks) {
  const std::string linia =
      "<z>Samochody.dat|/dane/Samochody.dat</z> <b>Samochody.dat</b><br>jako: <a "
      "href=\"Samochody.dat|/dane/Samochody.dat\">/dane/Samochody.dat</a> koniec";
  EXPECT_EQ(TekstBezZnacznikow(linia), " Samochody.dat\r\njako: /dane/Samochody.dat koniec");
  EXPECT_EQ(TekstBezZnacznikow("a<Z>ukryte"), "a");  // unclosed: hidden to the end

  const Uklad u = Uloz(linia, 0);
  std::string zLinkiem;
  for (const auto& e : u.elementy) {
    if (e.tekst == "/dane/Samochody.dat") {
      EXPECT_EQ(e.styl.odnosnik, "Samochody.dat|/dane/Samochody.dat");
      EXPECT_TRUE(e.styl.podkreslenie);
      EXPECT_EQ(e.styl.kolor, 0x0000FFu);
      zLinkiem = e.tekst;
    }
    if (e.tekst == "koniec") {
      EXPECT_TRUE(e.styl.odnosnik.empty());
      EXPECT_FALSE(e.styl.podkreslenie);
      EXPECT_EQ(e.styl.kolor, 0u);
    }
  }
  EXPECT_EQ(zLinkiem, "/dane/Samochody.dat");
}

}  // namespace
}  // namespace drogowid::znaczniki
