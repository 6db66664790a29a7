#include "store/PlikiIni.h"

#include <gtest/gtest.h>

#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

using test::CzytajPlik;
using test::FolderTestowy;
using test::ZapiszPlik;

class PlikiIni : public ::testing::Test {
 protected:
  FolderTestowy folder;
  std::string plik = ZSystemuPlikow(folder / "a.ini");
};

TEST_F(PlikiIni, ReadsByTheWindowsProfileRules) {
  ZapiszPlik(folder / "a.ini", cp("; komentarz\r\n"
                                  "klucz=poza sekcją\r\n"
                                  "[Wyjątki NIP]\r\n"
                                  "  Plik  =  c:\\wyjatki.nip  \r\n"
                                  "cytat=\"  w cudzysłowie  \"\r\n"
                                  "tylda=~a~\r\n"
                                  "plik=drugi\r\n"
                                  "[WYJĄTKI nip]\r\n"
                                  "inny=z drugiej sekcji\n"));
  const std::string sekcja = cp("wyjątki NIP");
  EXPECT_EQ(IniReadText(plik, sekcja, "PLIK", "d"), "c:\\wyjatki.nip");
  EXPECT_EQ(IniReadText(plik, sekcja, "cytat", "d"), cp("  w cudzysłowie  "));
  EXPECT_EQ(IniReadText(plik, sekcja, "tylda", "d"), "\"a\"");
  EXPECT_EQ(IniReadText(plik, sekcja, "inny", "d"), "d");  // only the first section counts
  EXPECT_EQ(IniReadText(plik, "", "klucz", "d"), "d");
  EXPECT_EQ(IniReadText(plik, "Inna", "Plik", "d"), "d");
  EXPECT_EQ(IniReadText(ZSystemuPlikow(folder / "brak.ini"), "a", "b", "d"), "d");
  EXPECT_EQ(IniSekcje(plik), std::vector<std::string>{cp("Wyjątki NIP")});
  EXPECT_EQ(IniKlucze(plik, sekcja), (std::vector<std::string>{"Plik", "cytat", "tylda"}));
}

TEST_F(PlikiIni, ReadTextStopsAt200Characters) {
  ZapiszPlik(folder / "a.ini", "[s]\nk=" + std::string(199, 'x') + "~~~\n");
  const std::string t = IniReadText(plik, "s", "k", "");
  EXPECT_EQ(t, std::string(199, 'x') + "\"");
}

TEST_F(PlikiIni, WriteKeepsEveryOtherLineAndQuotesBecomeTildes) {
  const std::string przed = cp("; nie ruszać\r\n[A]\r\nx = 1\r\n\r\n[B]\r\ny=2\r\n");
  ZapiszPlik(folder / "a.ini", przed);
  ASSERT_TRUE(IniWriteText(plik, "a", "X", "nowy \"cytat\""));
  ASSERT_TRUE(IniWriteText(plik, "A", "z", cp("zażółć")));
  ASSERT_TRUE(IniWriteText(plik, cp("Nowa sekcja"), "k", "v\r\n[B]\r\ny=wstrzykniete"));
  EXPECT_EQ(CzytajPlik(folder / "a.ini"),
            cp("; nie ruszać\r\n[A]\r\nx=nowy ~cytat~\r\nz=zażółć\r\n\r\n[B]\r\ny=2\r\n"
               "[Nowa sekcja]\r\nk=v  [B]  y=wstrzykniete\r\n"));
  EXPECT_EQ(IniReadText(plik, "A", "x", ""), "nowy \"cytat\"");
  EXPECT_EQ(IniReadText(plik, "B", "y", ""), "2");
}

TEST_F(PlikiIni, WriteCreatesTheFileAndIntsAndFlagsWorkLikeTheRegistry) {
  ASSERT_TRUE(IniWriteInt(plik, "s", "n", -15));
  ASSERT_TRUE(IniWriteBool(plik, "s", "b", true));
  EXPECT_EQ(CzytajPlik(folder / "a.ini"), "[s]\r\nn=-15\r\nb=True\r\n");
  EXPECT_EQ(IniReadInt(plik, "s", "n", 3), -15);
  EXPECT_EQ(IniReadInt(plik, "s", "b", 3), 3);
  EXPECT_EQ(IniReadInt(plik, "s", "brak", 3), 3);
  EXPECT_TRUE(IniReadBool(plik, "s", "b", false));
  EXPECT_FALSE(IniReadBool(plik, "s", "n", true));
  EXPECT_TRUE(IniReadBool(plik, "s", "brak", true));
  EXPECT_FALSE(IniWriteText(ZSystemuPlikow(folder / "nie ma/a.ini"), "s", "k", "v"));
}

}  // namespace
}  // namespace drogowid
