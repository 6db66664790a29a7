/*
 * Tests text conversions: the e-mail address rule with its refused domain taken from settings,
 * Polish letters between code pages, HTML to plain text, and filling in template variables with a
 * fixed clock.
 */
#include "store/Konwersje.h"

#include <gtest/gtest.h>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "store/Ustawienia.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

TEST(PoprawnyEmail, TheAddressRule) {
  test::FolderTestowy folder;
  struct {
    const char* adres;
    bool poprawny;
  } przypadki[] = {
      {"jan@firma.pl", true},
      {"  Jan.Kowalski@FIRMA.pl \t", true},
      {"a@b.c", true},
      {"janfirma.pl", false},
      {"jan@firmapl", false},
      {"jan @firma.pl", false},
      {"jan,nowak@firma.pl", false},
      {"jan@firma.pl.", false},
      {"a@.", false},
      {"", false},
      {"jan@POCZTA.FM", false},  // the refused free-mail domain
  };
  // Spaces around the address are trimmed, but a space or comma inside it is refused; the domain
  // needs a dot that is not at its end.
  for (const auto& p : przypadki) EXPECT_EQ(PoprawnyEmail(p.adres), p.poprawny) << p.adres;

  WriteSetting("Poczta", "Odrzucana domena", "@inna.pl");
  // The setting replaces the refused domain, so the default one is accepted again.
  EXPECT_FALSE(PoprawnyEmail("jan@inna.pl"));
  EXPECT_TRUE(PoprawnyEmail("jan@poczta.fm"));
}

// The eighteen Polish letters in Windows-1250, Ą ą Ć ć Ę ę Ł ł Ń ń Ó ó Ś ś Ź ź Ż ż.
const std::string litery = cp("ĄąĆćĘęŁłŃńÓóŚśŹźŻż");

TEST(KonwertujPolskieLitery, BetweenEncodings) {
  const std::string iso =
      "\xA1\xB1\xC6\xE6\xCA\xEA\xA3\xB3\xD1\xF1\xD3\xF3\xA6\xB6\xAC\xBC\xAF\xBF";
  // Result must match the given byte string exactly.
  const std::string wynik = KonwertujPolskieLitery(kodowanie::Windows, kodowanie::ISO88592, litery);
  EXPECT_EQ(wynik, iso);
  int zmienione = 0;
  for (size_t i = 0; i < litery.size(); ++i) zmienione += litery[i] != wynik[i];
  EXPECT_EQ(zmienione, 6);  // only Ą ą Ś ś Ź ź differ

  // NPL loses the diacritics and leaves other characters as they are.
  EXPECT_EQ(KonwertujPolskieLitery(kodowanie::Windows, kodowanie::NPL, litery + " x1!"),
            "AaCcEeLlNnOoSsZzZz x1!");
  EXPECT_EQ(KonwertujPolskieLitery(kodowanie::Windows, kodowanie::Mazovia, cp("Łódź")),
            "\x9C\xA2"
            "d\xA6");
  // Each encoding from 2 to 7 converts back to the same letters.
  for (int na = 2; na <= 7; ++na) {
    const std::string tam = KonwertujPolskieLitery(kodowanie::Windows, na, litery);
    EXPECT_EQ(KonwertujPolskieLitery(na, kodowanie::Windows, tam), litery) << na;
  }
  EXPECT_EQ(KonwertujPolskieLitery(4, 4, litery), litery);
  // Same code page, or an unknown number such as 9, leaves the text unchanged.
  EXPECT_EQ(KonwertujPolskieLitery(4, 9, litery), litery);
}

TEST(HtmlNaTekst, PlainTextOfMarkUp) {
  // `<br>` gives a line break, two in a row leave a line of three spaces, and `<hr>` gives a "-"
  // line.
  EXPECT_EQ(HtmlNaTekst("a<br><br>b<hr>c", false), "a\r\n   \r\nb\r\n-\r\nc");
  EXPECT_EQ(HtmlNaTekst("<p align=\"right\"><b>a</b> &lt;x&gt;&nbsp;&copy;</p>", false),
            "a <x> (c)");
  // With true, b, i and hr tags are kept in lower case, and the rest are removed.
  EXPECT_EQ(HtmlNaTekst("<p><B>a</b> <i>b</i><HR>c</p>", true), "<b>a</b> <i>b</i><hr>c");
  EXPECT_EQ(HtmlNaTekst("<head><title>t</title></HEAD>x<script>s</script>y", false), "xy");
  // Runs of blank lines shrink to one, runs of spaces to one space, and a lone '<' is kept.
  EXPECT_EQ(HtmlNaTekst("a\r\n\r\n\r\n\r\nb", false), "a\r\n\r\nb");
  EXPECT_EQ(HtmlNaTekst("a        b", false), "a b");
  EXPECT_EQ(HtmlNaTekst("a < b", false), "a < b");

  // Long lists lose every tag, not only the first few thousand.
  std::string dlugi;
  for (int i = 0; i < 3000; ++i) dlugi += "<b>x</b>";
  EXPECT_EQ(HtmlNaTekst(dlugi, false), std::string(3000, 'x'));
}

TEST(WstawZmienne, FontsDatesAndPath) {
  // The clock is set to noon on 21 December 2002, so the date texts are fixed.
  test::ZegarTestowy zegar(KodujDate(2002, 12, 21) + 0.5);
  // Variables may be written as "[..]" or "#..", in any case; the long form adds the weekday.
  std::string t = cp("[*f10]#data|[Data]|[*DATADŁUGA]|#*datadługa|[*PATH]");
  WstawZmienne(t);
  const std::string poczatek =
      cp("<font size=\"10\">21 grudnia 2002|21 grudnia 2002|sobota, 21 grudnia 2002|"
         "sobota, 21 grudnia 2002|");
  ASSERT_EQ(t.substr(0, poczatek.size()), poczatek);
  EXPECT_NE(t.find("test_store"), std::string::npos);  // the running program
}

}  // namespace
}  // namespace drogowid
