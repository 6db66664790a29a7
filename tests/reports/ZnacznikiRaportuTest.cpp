#include "reports/ZnacznikiRaportu.h"

#include <gtest/gtest.h>

#include "base/Kodowanie.h"
#include "base/Teksty.h"

namespace drogowid {
namespace {

class ZnacznikiRaportuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CzcionkiRaportu() = DomyslneCzcionki();
    auto& t = CzcionkaNazwana(Czcionka::Title);
    t.kroj = "Tytulowa";
    CzcionkaNazwana(Czcionka::Text).kroj = "Tekstowa";
  }
  void TearDown() override { CzcionkiRaportu() = DomyslneCzcionki(); }

  static std::string Przygotuj(std::string t, bool blok, KontekstZnacznikow k = {}) {
    PrzygotujZnaczniki(t, blok, k);
    return t;
  }
};

TEST_F(ZnacznikiRaportuTest, ZnacznikCzcionkiNiesieKrojRozmiarIStyl) {
  EXPECT_EQ(ZnacznikCzcionki(CzcionkaNazwana(Czcionka::Title)),
            "<font face=\"Tytulowa\" size=\"12\"></i><b></u>");
  EXPECT_EQ(ZnacznikCzcionki(CzcionkaNazwana(Czcionka::Opis)),
            "<font face=\"Goudy Old Style CE ATT\" size=\"8\"><i></b></u>");
}

TEST_F(ZnacznikiRaportuTest, ZnacznikiCzcionekBezWzgleduNaWielkoscLiter) {
  const std::string oczekiwany = ZnacznikCzcionki(CzcionkaNazwana(Czcionka::Title)) + "Wykaz";
  for (const char* t : {"<titlefont>Wykaz", "<TITLEFONT>Wykaz", "<TitleFont>Wykaz"})
    EXPECT_EQ(Przygotuj(t, true), oczekiwany) << t;
}

TEST_F(ZnacznikiRaportuTest, TrybFakturyPodmieniaCzcionki) {
  KontekstZnacznikow k;
  k.faktura = true;
  EXPECT_EQ(Przygotuj("<textfont>x", true, k),
            ZnacznikCzcionki(CzcionkaNazwana(Czcionka::FakturaText)) + "x");
}

TEST_F(ZnacznikiRaportuTest, ZnacznikiStronyStajaWLiniachSamotnie) {
  const std::string t = Przygotuj("a<newpage>b\r\nc<NEWPAGE>d<newpage>e", false);
  const auto linie = PodzielNaLinie(t);
  int strony = 0;
  for (const auto& l : linie) {
    if (l.find("newpage") != std::string::npos || l.find("NEWPAGE") != std::string::npos) {
      ++strony;
      EXPECT_TRUE(l == "<newpage>" || l == "<NEWPAGE>") << l;
    }
  }
  EXPECT_EQ(strony, 3);
}

TEST_F(ZnacznikiRaportuTest, LiniaPoziomaIPrzejscia) {
  struct Przypadek {
    const char* wejscie;
    bool blok;
    const char* wynik;
  };
  const Przypadek przypadki[] = {
      // a rule followed by CR LF is not doubled
      {"a<hr>\r\nb", false, "a<hr>\r\nb"},
      {"a<hr>\r\nb", true, "a<hr>b"},
      {"a<hr>b", false, "a<hr>\r\nb"},
      // a leading dot continues the line, the dot goes
      {"pierwsza\r\n.dalsza", false, "pierwsza<br>   dalsza"},
      {"a<br>_b<br>.c", true, "a<br>   b<br>   c"},
      {"a\r\nb", true, "a<br>b"},
      {"<center>x", true, "<p align=\"alCenter\">x"},
      {"<Right>x", true, "<p align=\"alRight\">x"},
      {"l<righthalf>p", true, "l|p"},
      // entities stay what they are: the renderer prints them as characters
      {"&lt;b&gt;", true, "&lt;b&gt;"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(Przygotuj(p.wejscie, p.blok), p.wynik) << p.wejscie;
}

TEST_F(ZnacznikiRaportuTest, Wciecia) {
  struct Przypadek {
    const char* wejscie;
    int ppi;
    const char* wynik;
  };
  const Przypadek przypadki[] = {
      {"a<ind x=\"50%\">b", 600, "a<ind x=\"1000\">b"},
      {"a<ind x=\"0%\">b", 600, "a<ind x=\"0%\">b"},
      {"a<ind x=\"xx%\">b", 600, "a<ind x=\"xx%\">b"},
      {"a<ind x=\"96\">b", 600, "a<ind x=\"600\">b"},
      {"a<ind x=\"10\">b", 600, "a<ind x=\"63\">b"},  // 62.5 rounded
      {"a<ind x=\"10\">b", 96, "a<ind x=\"10\">b"},
      {"a<IND x=\"0\">b", 600, "a<IND x=\"0\">b"},
      {"a<PROC \"25%\">b", 96, "a<ind x=\"500\">b"},
      {"a<proc x=\"25%\">b<ind x=\"50%\">c", 96, "a<ind x=\"500\">b<ind x=\"1000\">c"},
  };
  for (const auto& p : przypadki) {
    std::string t = p.wejscie;
    PrzeliczWciecia(t, p.ppi, 2000);
    EXPECT_EQ(t, p.wynik) << p.wejscie;
  }
}

TEST_F(ZnacznikiRaportuTest, WyrownanieNiesioneZLiniiDoLinii) {
  std::vector<std::string> linie = {"a", "<p align=\"alRight\">b", "c", "<p align=\"ALLEFT\">d",
                                    "e"};
  PrzeniesienieWyrownania w;
  for (auto& l : linie) w.Zastosuj(l);
  EXPECT_EQ(linie[0], "a");
  EXPECT_EQ(linie[1], "<p align=\"alRight\">b");
  EXPECT_EQ(linie[2], "c<p align=\"alRight\">");
  EXPECT_EQ(linie[3], "<p align=\"ALLEFT\">d<p align=\"alRight\">");
  EXPECT_EQ(linie[4], "e");
}

TEST_F(ZnacznikiRaportuTest, TabelaDoWierszy) {
  std::vector<std::string> wiersze;
  TabelaDoWierszy({{"lp", "nazwa", "kwota"}, {"", "", "12"}}, &wiersze);
  ASSERT_EQ(wiersze.size(), 2u);
  EXPECT_EQ(wiersze[0], "lp|nazwa|kwota");
  EXPECT_EQ(wiersze[1], "||12");
  TabelaDoWierszy({{"x"}}, nullptr);  // no list: nothing happens
}

TEST_F(ZnacznikiRaportuTest, HarmonogramZTabulatorow) {
  const auto w = WierszeHarmonogramu("naglowek\r\n1\t100,00\t5,00\r\n2\t90,00\t4,50\r\n");
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], "1|<right>100,00|<right>5,00");
}

TEST_F(ZnacznikiRaportuTest, ZamienWszystkieWznawiaZaWstawionymTekstem) {
  std::string t = "<HR>a<hr>";
  ZamienWszystkie(t, "<hr>", "<hr>\r\n");
  EXPECT_EQ(t, "<hr>\r\na<hr>\r\n");
}

}  // namespace
}  // namespace drogowid
