#include "store/RodzajeTabel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "store/Rejestr.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;
using test::FolderTestowy;
using test::SkryptowanaInterakcja;

TEST(RodzajeTabel, KindsAndTheLazySet) {
  EXPECT_EQ(OpisTabeli(tts_Samochody).nazwaWRejestrze, "tts_Samochody");
  EXPECT_EQ(OpisTabeli(tts_StaleTrasy).plikDomyslny, cp("Stałe trasy.dat"));
  EXPECT_EQ(OpisTabeli(tts_Uzytkownicy).plikDomyslny, cp("Użytkownicy.dat"));
  EXPECT_EQ(OpisTabeli(tts_Male_Banki).plikDomyslny, "Oddzialy.dat");
  std::vector<int> leniwe;
  for (int i = 0; i < LiczbaTypowTabel; ++i) {
    if (LeniwyTyp(i)) leniwe.push_back(i);
    // Every kind has its own value name and file.
    for (int j = 0; j < i; ++j) {
      EXPECT_NE(OpisTabeli(i).nazwaWRejestrze, OpisTabeli(j).nazwaWRejestrze);
      EXPECT_NE(OpisTabeli(i).plikDomyslny, OpisTabeli(j).plikDomyslny);
    }
  }
  EXPECT_EQ(leniwe, (std::vector<int>{0, 9, 12, 24, 25, 32, 41, 42}));
  EXPECT_FALSE(LeniwyTyp(44));
  EXPECT_THROW(OpisTabeli(-1), std::out_of_range);
}

class Rozwiazywanie : public ::testing::Test {
 protected:
  FolderTestowy folder;
  SkryptowanaInterakcja uzytkownik;
  std::string dane = DataFolder();
  std::string klucz = KluczSciezek();

  void SetUp() override { CurrentPaths().fill(""); }
  std::string Utworz(const std::string& sciezka) {
    fs::create_directories(DoSystemuPlikow(FolderZeSciezki(sciezka)));
    test::ZapiszPlik(DoSystemuPlikow(sciezka), "x");
    return sciezka;
  }
  std::string Zapisana(int korzen) { return RegReadText(korzen, klucz, "tts_Samochody", ""); }
};

TEST_F(Rozwiazywanie, FileInTheDataFolderIsRecordedInBothRoots) {
  const std::string p = Utworz(dane + "Samochody.dat");
  EXPECT_EQ(ResolveTableFile(tts_Samochody, "", true), p);
  EXPECT_EQ(Zapisana(korzen::LokalnaMaszyna), p);
  EXPECT_EQ(Zapisana(korzen::BiezacyUzytkownik), p);
  EXPECT_EQ(CurrentPaths()[tts_Samochody], p);
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());
}

TEST_F(Rozwiazywanie, RemembersMachineOverUserOverSuggested) {
  const std::string a = Utworz(dane + "a/Samochody.dat");
  const std::string b = Utworz(dane + "b/Samochody.dat");
  const std::string c = Utworz(dane + "c/Samochody.dat");
  EXPECT_EQ(ResolveTableFile(tts_Samochody, c, false), c);
  RegWriteText(korzen::BiezacyUzytkownik, klucz, "tts_Samochody", b);
  RegWriteText(korzen::LokalnaMaszyna, klucz, "tts_Samochody", "");
  EXPECT_EQ(ResolveTableFile(tts_Samochody, c, false), b);
  RegWriteText(korzen::LokalnaMaszyna, klucz, "tts_Samochody", a);
  EXPECT_EQ(ResolveTableFile(tts_Samochody, c, false), a);
  EXPECT_EQ(Zapisana(korzen::BiezacyUzytkownik), a);
}

TEST_F(Rozwiazywanie, RememberedFolderGoneMovesTheFileNameToTheDataFolder) {
  RegWriteText(korzen::BiezacyUzytkownik, klucz, "tts_Samochody", "c:\\qpd\\Auta.dat");
  const std::string p = Utworz(dane + "Auta.dat");
  EXPECT_EQ(ResolveTableFile(tts_Samochody, "", true), p);
  // A remembered file that is missing anywhere: the kind's default in the data folder.
  RegWriteText(korzen::LokalnaMaszyna, klucz, "tts_Samochody", "/nie/ma/Inne.dat");
  EXPECT_EQ(ResolveTableFile(tts_Samochody, "", false), dane + "Samochody.dat");
  EXPECT_EQ(ResolveTableFile(tts_StaleTrasy, "", true), dane + cp("Stałe trasy.dat"));
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());
  EXPECT_TRUE(uzytkownik.pokazaneWybory.empty());
}

TEST_F(Rozwiazywanie, OneFileFoundIsOnlyConfirmed) {
  const std::string gdzies = Utworz(FolderPakietu() + "Faktury/Samochody.dat");
  uzytkownik.OdpowiedzOK();
  EXPECT_EQ(ResolveTableFile(tts_Samochody, "", true), gdzies);
  EXPECT_TRUE(uzytkownik.pokazaneWybory.empty());
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty[0].tresc.rfind(
                "<b>" + gdzies + cp(": Znalazłem plik z danymi. Czy mam go otworzyć?</b>"), 0),
            0u);
  EXPECT_EQ(Zapisana(korzen::BiezacyUzytkownik), gdzies);
}

TEST_F(Rozwiazywanie, CancelledConfirmationFallsBackToTheDataFolder) {
  Utworz(FolderPakietu() + "Faktury/Samochody.dat");
  uzytkownik.OdpowiedzAnuluj();
  EXPECT_EQ(ResolveTableFile(tts_Samochody, "", true), dane + "Samochody.dat");
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
  EXPECT_EQ(Zapisana(korzen::LokalnaMaszyna), dane + "Samochody.dat");
}

TEST_F(Rozwiazywanie, SeveralFilesFoundArePickedFromAList) {
  const std::string a = Utworz(FolderPakietu() + "A/Samochody.dat");
  const std::string b = Utworz(FolderPakietu() + "B/samochody.DAT");  // names ignore case
  uzytkownik.wybory.push_back({true, 1, {}});
  uzytkownik.OdpowiedzOK();
  EXPECT_EQ(ResolveTableFile(tts_Samochody, "", true), b);
  ASSERT_EQ(uzytkownik.pokazaneWybory.size(), 1u);
  const auto& wybor = uzytkownik.pokazaneWybory[0];
  EXPECT_EQ(wybor.podpis, "Pliki baz danych");
  EXPECT_EQ(wybor.tytul, cp("Wybierz plik, który chcesz użyć!"));
  ASSERT_EQ(wybor.pozycje.size(), 2u);
  EXPECT_EQ(wybor.pozycje[0].rfind("plik " + a + "<br>zajmuje 1 B<br>ostatnio zapisany: ", 0), 0u);

  // Cancelling the list chooses nothing and asks nothing more.
  RegDeleteKey(korzen::LokalnaMaszyna, klucz);
  RegDeleteKey(korzen::BiezacyUzytkownik, klucz);
  uzytkownik.wybory.push_back({false, -1, {}});
  EXPECT_EQ(ResolveTableFile(tts_Samochody, "", true), dane + "Samochody.dat");
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
}

TEST(FindFilesNamed, SearchesFoldersAndSubfoldersOnceEach) {
  FolderTestowy folder;
  SkryptowanaInterakcja u;
  const std::string k = ZSystemuPlikow(folder.Sciezka()) + "/";
  for (const char* p : {"a/x.dat", "a/b/x.dat", "a/b/c/X.DAT", "a/b/y.dat", "d/x.dat"}) {
    fs::create_directories((folder / p).parent_path());
    test::ZapiszPlik(folder / p, "");
  }
  fs::create_directories(folder / "a/folder.dat/x.dat");  // a folder of that name is no file
  fs::create_directory_symlink(folder / "a", folder / "a/b/petla");

  std::vector<std::string> lista{"stare"};
  FindFilesNamed(lista, "x.dat", k + "a;" + k + "brak;" + k + "a/b", true);
  EXPECT_EQ(lista, (std::vector<std::string>{k + "a/b/c/X.DAT", k + "a/b/x.dat", k + "a/x.dat"}));
  ASSERT_GE(u.statusy.size(), 3u);
  EXPECT_EQ(u.statusy[0], "Szukam x.dat...|w " + k + "a/ ");
  EXPECT_EQ(u.statusy[1], "Szukam x.dat...|w " + k + "a/b/ ");
  EXPECT_EQ(u.statusy.back(), cp("Zakończyłem wyszukiwanie... "));
  EXPECT_EQ(u.kursory.front(), kursor::Crd(1));
  EXPECT_EQ(u.kursory.back(), kursor::Domyslny);

  FindFilesNamed(lista, "x.dat", k + "a", false);
  EXPECT_EQ(lista, std::vector<std::string>{k + "a/x.dat"});
}

}  // namespace
}  // namespace drogowid
