#include "base/DlugoscSkrotu.h"
#include "base/Teksty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/Kodowanie.h"

namespace drogowid {
namespace {

const std::string nbsp = "\xA0";

TEST(Formatuj, TypesWidthPrecisionAndIndexes) {
  struct {
    std::string wynik, oczekiwany;
  } przypadki[] = {
      {Formatuj("%5d|%-5d|%.3d", 42, 42, -7), "   42|42   |-007"},
      {Formatuj("%x %.4x %u", 255, 10, -1), "FF 000A 4294967295"},
      {Formatuj("%d", uint64_t{18446744073709551615u}), "18446744073709551615"},
      {Formatuj("%.2f|%f|%.0f", 1234.5, -0.126, 2.7), "1234,50|-0,13|3"},
      {Formatuj("%.2n", Kwota{12345678900}), "1" + nbsp + "234" + nbsp + "567,89"},
      {Formatuj("%.2n", 1234567.891), "1" + nbsp + "234" + nbsp + "567,89"},
      {Formatuj("%.2f|%.0f|%.1f|%.2f", 0.125, 2.5, 9.96, -0.004), "0,13|3|10,0|0,00"},
      {Formatuj("%.3f|%.0n", 1e-7, 1e12),
       "0,000|1" + nbsp + "000" + nbsp + "000" + nbsp + "000" + nbsp + "000"},
      {Formatuj("%m", Kwota{-15000}), cp("-1,50 zł")},
      {Formatuj("%.2f", Kwota{-49}), "0,00"},
      {Formatuj("%.1f|%.6f", Kwota{5}, Kwota{123456}), "0,0|12,345600"},
      {Formatuj("%s%%", "a"), "a%"},
      {Formatuj("%1:s %0:s %s", "a", "b", "c"), "b a b"},
      {Formatuj("%.2s|%4s|%-3s|", "abc", "x", "y"), "ab|   x|y  |"},
      {Formatuj("%*d|%.*d", 4, 7, 3, 7), "   7|007"},
      {Formatuj("%e", 1234.5), "1,23450000000000E+003"},
      {Formatuj("%g|%g", 0.5, 1e20), "0,5|1E+020"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(p.wynik, p.oczekiwany);
}

TEST(Formatuj, FailureGivesMessageAndFormat) {
  EXPECT_EQ(Formatuj("%d", "x"), "Format '%d' invalid or incompatible with argument\r\n%d");
  EXPECT_EQ(Formatuj("%f", 3), "Format '%f' invalid or incompatible with argument\r\n%f");
  EXPECT_EQ(Formatuj("%s %s", "a"), "No argument for format '%s %s'\r\n%s %s");
  EXPECT_EQ(Formatuj("ab%"), "Format 'ab%' invalid or incompatible with argument\r\nab%");
  EXPECT_EQ(Formatuj("%k", 1), "Format '%k' invalid or incompatible with argument\r\n%k");
  EXPECT_FALSE(FormatujLubNic("%d", {"x"}).has_value());
}

TEST(Formatuj, LongTextArgumentsAreShortenedFirst) {
  const std::string dlugi(2000, 'a');
  EXPECT_EQ(Formatuj("%s", dlugi), std::string(512, 'a') + Wielokropek);
  EXPECT_EQ(Formatuj("%s", std::string(1024, 'b')), std::string(1024, 'b'));
}

TEST(Skroc, CutsAfterBlankOrAtHalf) {
  const std::string litery = "abcdefghijklmnopqrstuvwxyzabcd";
  const std::string zBlankiem = "abcdefg hijklmnopqrstuvwxyzabc";
  EXPECT_EQ(Skroc(10, litery), std::string("abcde") + Wielokropek);
  EXPECT_EQ(Skroc(10, zBlankiem), std::string("abcdefg ") + Wielokropek);
  EXPECT_EQ(Skroc(0, litery), litery);
  EXPECT_EQ(Skroc(30, litery), litery);
  EXPECT_EQ(SkrocLubNie(10, litery, false), litery);
  EXPECT_EQ(SkrocLubNie(10, litery, true), Skroc(10, litery));
  for (int n : {0, 1, 5, 8, 9, 10, 29, 30, 31})
    for (const std::string& t : {litery, zBlankiem, std::string(), std::string("a b c d e f")})
      EXPECT_EQ(DlugoscSkrotu(n, t), Skroc(n, t).size()) << n << ' ' << t;
}

TEST(Teksty, CaseInsensitiveComparisonAndSearchUsePolishLetters) {
  EXPECT_TRUE(TenSamTekst(cp("ŁÓDŹ Żółć ąęśń"), cp("łódź ŻÓŁĆ ĄĘŚŃ")));
  EXPECT_FALSE(TenSamTekst("abc", "abd"));
  EXPECT_FALSE(TenSamTekst("abc", "abcd"));
  EXPECT_EQ(PozycjaBezWielkosci(cp("ść"), cp("GęŚĆ")), 3);
  EXPECT_EQ(PozycjaBezWielkosci("", "abc"), 0);
  EXPECT_EQ(PozycjaBezWielkosci("x", "abc"), 0);
  EXPECT_TRUE(Zawiera("KOW", "Jan Kowalski"));
  EXPECT_TRUE(ZaczynaSie("jan", "Jan Kowalski"));
  EXPECT_FALSE(ZaczynaSie("kow", "Jan Kowalski"));
  // × and ÷ are no letters of a pair.
  EXPECT_FALSE(TenSamTekst("\xD7", "\xF7"));
}

TEST(ZamienTekst, ReplacesEveryMatchIgnoringCase) {
  std::string t = "a<BR>b<br>c<Br>";
  ZamienTekst("<br>", "\r\n", t);
  EXPECT_EQ(t, "a\r\nb\r\nc\r\n");

  std::string blanki = "a        b";  // runs shrink until none is left
  ZamienTekst("  ", " ", blanki);
  EXPECT_EQ(blanki, "a b");

  std::string rosnacy = "a-a";  // a replacement holding the pattern stops the loop
  ZamienTekst("a", "aa", rosnacy);
  EXPECT_EQ(rosnacy, "aa-a");

  std::string bezZmian = "Abc";
  ZamienTekst("abc", "abc", bezZmian);
  EXPECT_EQ(bezZmian, "Abc");
}

TEST(Teksty, MarkUpTrimFieldsAndFlags) {
  EXPECT_EQ(TekstDoHtml("a\r\nb\tc\nd"), "a<br>b c d");
  std::string t = "  \t a b \r\n";
  Przytnij(t);
  EXPECT_EQ(t, "a b");
  struct {
    int n;
    const char* tekst;
    const char* pole;
  } pola[] = {{1, "a|b|c", "a"}, {2, "a|b|c", "b"}, {3, "a|b|c", "c"}, {4, "a|b|c", ""},
              {0, "a|b|c", ""},  {1, "abc", "abc"}, {2, "a||c", ""},   {-1, "a", ""}};
  for (const auto& p : pola) EXPECT_EQ(PoleTekstu('|', p.n, p.tekst), p.pole) << p.n << p.tekst;
  EXPECT_EQ(TakNie(true), "tak");
  EXPECT_EQ(TakNie(false), "nie");
}

TEST(LiczbaZOdmiana, PolishForms) {
  const std::string jeden = cp("miesiąc"), kilka = cp("miesiące"), wiele = cp("miesięcy");
  struct {
    int64_t liczba;
    const std::string& forma;
  } przypadki[] = {{1, jeden},  {2, kilka},  {4, kilka},  {5, wiele},   {0, wiele},
                   {11, wiele}, {12, wiele}, {14, wiele}, {20, wiele},  {21, wiele},
                   {22, kilka}, {24, kilka}, {25, wiele}, {112, wiele}, {122, kilka}};
  for (const auto& p : przypadki) {
    EXPECT_EQ(LiczbaZOdmiana("%d %s", jeden, kilka, wiele, p.liczba),
              std::to_string(p.liczba) + " " + p.forma);
  }
  EXPECT_EQ(LiczbaZOdmiana("%s %s", jeden, kilka, wiele, 3), cp("--- błąd ---"));
}

TEST(WielkieLiteryAdresu, NamesAndAddresses) {
  struct {
    const char* wejscie;
    const char* wynik;
  } przypadki[] = {
      {"ul. jana pawła ii 12 w krakowie", "ul. Jana Pawła II 12 w Krakowie"},
      {"UL. KWIATOWA 5 M. 3", "ul. Kwiatowa 5 M. 3"},
      {"al. armii krajowej", "al. Armii Krajowej"},
      {"akademia rolnicza z siedzibą", "Akademia Rolnicza z Siedzibą"},
      {"kraków, ul. akademii", "Kraków, Ul. Akademii"},
      {"świętego jana xxiii", "Świętego Jana XXIII"},
      {"jan kowalski-nowak", "Jan Kowalski-Nowak"},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(Cp1250NaUtf8(WielkieLiteryAdresu(cp(p.wejscie))), p.wynik) << p.wejscie;
  }
}

// Proper case that keeps a legal form as it was typed; a form inside a word is no form.
TEST(WielkieLiteryNazwy, LegalFormsAsTyped) {
  struct {
    const char* wejscie;
    const char* wynik;
  } przypadki[] = {
      {"Odbiorca Sp. z o.o.", "Odbiorca Sp. z o.o."},
      {"MUELLER GmbH", "Mueller GmbH"},
      {"agata nowak", "Agata Nowak"},
      {"KOWALSKI S.A.", "Kowalski S.A."},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(Cp1250NaUtf8(WielkieLiteryNazwy(cp(p.wejscie))), p.wynik) << p.wejscie;
  }
}

TEST(Rzymska, NumeralsAndOutOfRange) {
  struct {
    int liczba;
    const char* tekst;
  } przypadki[] = {{1, "I"},       {4, "IV"},         {9, "IX"},
                   {14, "XIV"},    {1994, "MCMXCIV"}, {3998, "MMMCMXCVIII"},
                   {3999, "3999"}, {0, "0"},          {-5, "-5"}};
  for (const auto& p : przypadki) EXPECT_EQ(Rzymska(p.liczba), p.tekst);
}

TEST(Kwoty, RoundingHalvesUpAndTheLimit) {
  struct {
    int64_t kwota;
    const char* tekst;
  } przypadki[] = {
      {50, "0,01 zł"},   // 0,005 zł
      {-50, "0,00 zł"},  // halves towards plus infinity
      {-51, "-0,01 zł"},
      {12345, "1,23 zł"},
      {-12350, "-1,23 zł"},
      {10000000, "1 000,00 zł"},
      {9999989999, "999 999,00 zł"},     // below the limit: rounded
      {15000000050, "1 500 000,01 zł"},  // above: left to the two decimals
      {-1234567890000, "-123 456 789,00 zł"},
  };
  for (const auto& p : przypadki) {
    std::string oczekiwany = cp(p.tekst);
    for (size_t i = 0; i + 1 < oczekiwany.size(); ++i) {
      if (oczekiwany[i] == ' ' && oczekiwany[i + 1] != 'z') oczekiwany[i] = '\xA0';
    }
    EXPECT_EQ(KwotaTekst(p.kwota), oczekiwany) << p.kwota;
  }
  EXPECT_EQ(ZaokraglijDoGroszy(9999990050), 9999990050);
  EXPECT_EQ(ZaokraglijDoGroszy(9999990000), 9999990000);
  EXPECT_EQ(ZaokraglijDoGroszy(12355), 12400);

  EXPECT_EQ(KwotaLubNic(0), "");
  EXPECT_EQ(KwotaCzerwona(0), "");
  EXPECT_EQ(KwotaCzerwona(10000), cp("1,00 zł"));
  EXPECT_EQ(KwotaCzerwona(-10000), cp("<font color=\"clRed\">-1,00 zł</font>"));
}

}  // namespace
}  // namespace drogowid

namespace drogowid {
namespace {

// Polish order: a Polish letter right after its base letter, case ignored first.
TEST(PorownajPoPolsku, KolejnoscAlfabetu) {
  const std::vector<std::string> posortowane = {"1 Firma", "Adam",  "Ącki",   "Bąk",    "Cwik",
                                                "Ćma",     "ĆWIK",  "Lwów",   "Łukasz", "Sowa",
                                                "ŚLUSARZ", "Zenon", "Źrebię", "Żaneta", "żuk"};
  std::vector<std::string> teksty;
  for (auto it = posortowane.rbegin(); it != posortowane.rend(); ++it) teksty.push_back(cp(*it));
  std::stable_sort(teksty.begin(), teksty.end(), [](const std::string& a, const std::string& b) {
    return PorownajPoPolsku(a, b) < 0;
  });
  std::vector<std::string> oczekiwane;
  for (const auto& t : posortowane) oczekiwane.push_back(cp(t));
  EXPECT_EQ(teksty, oczekiwane);
  EXPECT_EQ(PorownajPoPolsku("abc", "abc"), 0);
  EXPECT_LT(PorownajPoPolsku("ab", "abc"), 0);
}

}  // namespace
}  // namespace drogowid
