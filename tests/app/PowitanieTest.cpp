// A data folder used for the first time gets its tables without a warning each; a
// table missing from a folder in use still brings up its warning.
#include "app/Powitanie.h"

#include <gtest/gtest.h>

#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "store/RodzajeTabel.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

void OtworzWszystkie() {
  for (int typ : TabeleProgramu()) {
    tQpdList lista;
    std::string plik = OpisTabeli(typ).plikDomyslny;
    lista.Open(typ, plik);
  }
}

TEST(PierwszyStart, NewFolderGetsItsTablesSilentlyAMissingOneStillWarns) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja uzytkownik;
  ASSERT_TRUE(PrzygotujPierwszyStart());
  OtworzWszystkie();
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());
  for (int typ : TabeleProgramu())
    EXPECT_TRUE(PlikIstnieje(DataFolder() + OpisTabeli(typ).plikDomyslny)) << typ;
  EXPECT_TRUE(JestPierwszyStart());
  ZakonczPierwszyStart();
  EXPECT_FALSE(CreateFilesSilently());

  // The next start: the folder is in use, one of its files is gone.
  std::filesystem::remove(DoSystemuPlikow(DataFolder() + OpisTabeli(tts_Samochody).plikDomyslny));
  EXPECT_FALSE(PrzygotujPierwszyStart());
  uzytkownik.OdpowiedzOK();
  OtworzWszystkie();
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
  EXPECT_NE(
      uzytkownik.pokazaneKomunikaty[0].tresc.find(cp("Nie powiodła się inicjalizacja bazy danych")),
      std::string::npos);
  EXPECT_TRUE(PlikIstnieje(DataFolder() + OpisTabeli(tts_Samochody).plikDomyslny));
}

TEST(PierwszyStart, WelcomeSaysWhereTheDataLives) {
  const std::string t = TekstPowitania(cp("/dom/ąę/Drogowid/"), "/dom/.config/QPD/");
  EXPECT_NE(t.find(cp("/dom/ąę/Drogowid/")), std::string::npos);
  EXPECT_NE(t.find("/dom/.config/QPD/"), std::string::npos);
}

}  // namespace
}  // namespace drogowid
