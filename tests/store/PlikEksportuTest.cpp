#include "store/PlikEksportu.h"

#include <gtest/gtest.h>

#include "base/Kodowanie.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

TEST(PlikEksportu, ExtensionFollowsTheFormat) {
  struct {
    const char* plik;
    const char* rozszerzenie;
    const char* wynik;
  } przypadki[] = {
      {"/a/eksport", "csv", "/a/eksport.csv"},                // typed without one
      {"/a/eksport.CSV", "csv", "/a/eksport.CSV"},            // the same in capitals
      {"/a/eksport.xls", "txt", "/a/eksport.txt"},            // another program's
      {"/a/raport 12.2025", "txt", "/a/raport 12.2025.txt"},  // a dot in the name
      {"/a.b/eksport", "txt", "/a.b/eksport.txt"},            // a dot in a folder
      {"/a/eksport.xls", "", "/a/eksport.xls"},               // all files: as typed
  };
  for (const auto& p : przypadki) EXPECT_EQ(ZRozszerzeniem(p.plik, p.rozszerzenie), p.wynik);
}

TEST(PlikEksportu, BytesInTheChosenCodePage) {
  const std::string tekst = cp("Zażółć;Łódź\r\n");
  const auto formaty = FormatyTekstowe("Pliki CSV", "csv", true);
  EXPECT_EQ(BajtyEksportu(tekst, formaty[0]),
            "\xEF\xBB\xBF"
            "Zażółć;Łódź\r\n");
  EXPECT_EQ(BajtyEksportu(tekst, formaty[1]), tekst);
  EXPECT_EQ(BajtyEksportu(tekst, WszystkiePliki()), "Zażółć;Łódź\r\n");
}

TEST(PlikEksportu, AChangedNameThatExistsIsAskedAbout) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja u;
  test::ZapiszPlik(folder / "stary.txt", "stary");
  const auto formaty = FormatyTekstowe("Pliki tekstowe", "txt");
  u.pliki.push_back((folder / "stary").string());
  u.OdpowiedzAnuluj();
  EXPECT_FALSE(WybierzPlikEksportu({}, formaty));
  EXPECT_EQ(u.pokazanePliki[0].filtr,
            cp("Pliki tekstowe (UTF-8)|*.txt|Pliki tekstowe (Windows-1250, dla starszych "
               "programów)|*.txt"));
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 1u);

  u.pliki.push_back((folder / "stary").string());
  u.filtry.push_back(1);
  u.OdpowiedzOK();
  const auto w = WybierzPlikEksportu({}, formaty);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->plik, (folder / "stary.txt").string());
  EXPECT_EQ(w->format.kodowanie, KodowanieEksportu::Windows1250);
}

}  // namespace
}  // namespace drogowid
