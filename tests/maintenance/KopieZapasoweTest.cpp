#include "maintenance/KopieZapasowe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "maintenance/Archiwum.h"
#include "maintenance/MalaKopia.h"
#include "store/Foldery.h"
#include "store/Ustawienia.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "tests/maintenance/ArchiwaTestowe.h"
#include "tests/maintenance/TabeleTestowe.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;
using test::CzytajPlik;
using test::FolderTestowy;
using test::SkryptowanaInterakcja;
using test::ZapiszPlik;
using test::ZegarTestowy;

class KopieZapasowe : public ::testing::Test {
 protected:
  FolderTestowy folder;
  ZegarTestowy zegar{KodujDate(2005, 3, 17) + KodujCzas(12, 0, 0)};
  SkryptowanaInterakcja u;
  int zakonczenia = 0;

  void SetUp() override {
    OpcjeKopii() = {};
    UstawZakonczenieProcesu([this] { ++zakonczenia; });
  }
  void TearDown() override {
    OpcjeKopii() = {};
    UstawZakonczenieProcesu({});
  }
  bool Pokazano(const std::string& utf8) {
    const std::string f = cp(utf8);
    return std::any_of(
        u.pokazaneKomunikaty.begin(), u.pokazaneKomunikaty.end(),
        [&](const ZadanieKomunikatu& k) { return k.tresc.find(f) != std::string::npos; });
  }
  static std::vector<std::string> Nazwy(const std::string& archiwum) {
    std::vector<std::string> n;
    for (const auto& c : SpisArchiwum(archiwum)) n.push_back(c.nazwa);
    std::sort(n.begin(), n.end());
    return n;
  }
};

TEST_F(KopieZapasowe, ArchiveNameGetsARandomSuffixWhileTheNameIsTaken) {
  EXPECT_EQ(BackupFolder(), ProgramFolder());  // no documents folder yet
  fs::create_directories(folder / "Dokumenty");
  const std::string f = BackupFolder();
  EXPECT_EQ(f, ZSystemuPlikow(folder.Sciezka()) + "/Dokumenty/");
  EXPECT_EQ(ReadSetting("QPD", cp("Ścieżka kopii zapasowych"), ""), f);
  const std::string nazwa = NazwaDuzejKopii(f, Teraz());
  EXPECT_EQ(nazwa, f + "qpdKopiaZapasowa_20050317_120000.qpd");
  ZapiszPlik(DoSystemuPlikow(nazwa), "x");
  const std::string druga = NazwaDuzejKopii(f, Teraz());
  ASSERT_GT(druga.size(), nazwa.size());
  EXPECT_EQ(druga.substr(0, nazwa.size()), nazwa);
  const std::string reszta = druga.substr(nazwa.size());
  EXPECT_TRUE(
      std::all_of(reszta.begin(), reszta.end(), [](char c) { return c >= '0' && c <= '9'; }));
  EXPECT_FALSE(PlikIstnieje(druga));
}

TEST_F(KopieZapasowe, LargeBackupHoldsEachTableOnceAndTheSettingsFile) {
  test::TabeleTestowe tabele;
  tabele.Wypelnij("A");
  ASSERT_TRUE(SaveAll());
  WriteSharedSetting("Test", "klucz", "1");
  u.OdpowiedzOK();  // the question
  ASSERT_TRUE(MakeLargeBackup(false, "", true, true, true));
  const std::string archiwum = OstatniaDuzaKopia();
  EXPECT_EQ(ReadSetting("-", "Kopia zapasowa", ""), archiwum);
  EXPECT_EQ(ReadSettingInt("-", "Kopia zapasowa - data", 0), static_cast<int>(Dzis()));
  EXPECT_TRUE(Pokazano("Kopia zapasowa została wykonana pomyślnie."));
  std::vector<std::string> oczekiwane{"qpd.ini"};
  for (int r : test::TabeleTestowe::kRodzaje) oczekiwane.push_back(OpisTabeli(r).plikDomyslny);
  std::sort(oczekiwane.begin(), oczekiwane.end());
  EXPECT_EQ(Nazwy(archiwum), oczekiwane);
  const std::string raport = CzytajPlik(DoSystemuPlikow(PlikRaportuKopii()));
  EXPECT_NE(raport.find("17-03-2005 12:00:00 - Cabber: START\r\n"), std::string::npos);
  EXPECT_NE(raport.find("Cabber: CREATED"), std::string::npos);
}

TEST_F(KopieZapasowe, SwitchedOffOrDeclinedOnlyRecordsTheDay) {
  OpcjeKopii().wykonujDuze = false;
  EXPECT_FALSE(MakeLargeBackup(true, "", false, true, true));
  EXPECT_EQ(ReadSettingInt("-", "Kopia zapasowa - data", 0), static_cast<int>(Dzis()));
  EXPECT_TRUE(u.pokazaneKomunikaty.empty());
  OpcjeKopii().wykonujDuze = true;
  WriteSettingInt("-", "Kopia zapasowa - data", 1);
  u.OdpowiedzAnuluj();
  EXPECT_FALSE(MakeLargeBackup(true, "", true, true, true));
  EXPECT_EQ(ReadSettingInt("-", "Kopia zapasowa - data", 0), static_cast<int>(Dzis()));
  EXPECT_TRUE(!fs::exists(folder / "Dokumenty") || fs::is_empty(folder / "Dokumenty"));
}

TEST_F(KopieZapasowe, RestoringTwoOfThreeTickedFilesEndsTheProcess) {
  test::TabeleTestowe tabele;
  tabele.Wypelnij("A");
  ASSERT_TRUE(SaveAll());
  u.OdpowiedzOK();
  ASSERT_TRUE(MakeLargeBackup(false, "", true, false, false));
  const std::string archiwum = OstatniaDuzaKopia();
  tabele.Wypelnij("B");
  ASSERT_TRUE(SaveAll());
  const auto przed = [&](size_t i) {
    return CzytajPlik(DoSystemuPlikow(tabele.listy[i]->FileName));
  };
  const std::string trzeciPrzed = przed(2);

  OdtwarzanieZArchiwum o(archiwum);
  ASSERT_EQ(o.Pliki().size(), 6u);
  std::vector<int> zaznaczone;
  for (size_t i = 0; i < o.Pliki().size(); ++i) {
    const auto& p = o.Pliki()[i];
    EXPECT_EQ(p.tekst.find("<z>" + p.nazwa + "|" + p.cel + "</z>"), 0u);
    if (p.cel == tabele.listy[0]->FileName || p.cel == tabele.listy[1]->FileName)
      zaznaczone.push_back(static_cast<int>(i));
  }
  ASSERT_EQ(zaznaczone.size(), 2u);
  u.pokazaneKomunikaty.clear();
  for (int i = 0; i < 6; ++i) u.OdpowiedzOK();
  o.OdtworzZaznaczone(zaznaczone);
  EXPECT_EQ(zakonczenia, 1);
  EXPECT_TRUE(Pokazano("Liczba odtworzonych plików: 2"));
  tabele.listy[0]->FreeAll();
  ASSERT_TRUE(tabele.listy[0]->LoadFromFile(tabele.listy[0]->FileName, false));
  EXPECT_EQ(tabele.Tekst(0), "A2");
  EXPECT_EQ(przed(2), trzeciPrzed);  // not ticked
  EXPECT_TRUE(u.komunikaty.empty());

  // Through a line's link: restored, the program goes on.
  u.OdpowiedzOK();
  u.OdpowiedzOK();
  EXPECT_TRUE(o.OdtworzZLinku(o.Pliki()[0].nazwa + "|" + o.Pliki()[0].cel));
  EXPECT_TRUE(o.Odtworzono());
  EXPECT_EQ(zakonczenia, 1);
  // Nothing ticked.
  u.OdpowiedzOK();
  EXPECT_THROW(o.OdtworzZaznaczone({}), Wyjatek);
}

TEST_F(KopieZapasowe, MembersWithAFolderPartAreNeverOffered) {
  test::TabeleTestowe tabele;
  const std::string archiwum = ZSystemuPlikow(folder / "obca.cab");
  test::ZapiszCab(folder / "obca.cab",
                  {{"../x", "zly"}, {"/etc/x", "zly"}, {"Samochody.dat", "cokolwiek"}});
  OdtwarzanieZArchiwum o(archiwum);
  ASSERT_EQ(o.Pliki().size(), 1u);
  EXPECT_EQ(o.Pliki()[0].cel, tabele.listy[4]->FileName);
  EXPECT_EQ(o.Pominiete().size(), 2u);
  EXPECT_NE(o.KomunikatPominietych().find("..\\x"), std::string::npos);
  u.OdpowiedzOK();
  EXPECT_THROW(o.OdtworzZLinku("..\\x|" + ZSystemuPlikow(folder / "x")), Wyjatek);
  EXPECT_FALSE(fs::exists(folder / "x"));
  EXPECT_THROW(OdtwarzanieZArchiwum(ZSystemuPlikow(folder / "brak.cab")), Wyjatek);
}

TEST_F(KopieZapasowe, ExtractOneFileAsksBeforeReplacingAndReportsAMissingMember) {
  ZapiszPlik(folder / "a.dat", "nowe");
  const std::string archiwum = ZSystemuPlikow(folder / "k.qpd");
  UtworzArchiwum(archiwum, {ZSystemuPlikow(folder / "a.dat")});
  const std::string cel = ZSystemuPlikow(folder / "cel.dat");
  ZapiszPlik(folder / "cel.dat", "stare");
  u.OdpowiedzAnuluj();
  EXPECT_FALSE(ExtractOneFile(archiwum, "a.dat", cel));
  EXPECT_EQ(CzytajPlik(folder / "cel.dat"), "stare");
  u.OdpowiedzOK();
  EXPECT_TRUE(ExtractOneFile(archiwum, "a.dat", cel));
  EXPECT_EQ(CzytajPlik(folder / "cel.dat"), "nowe");
  EXPECT_TRUE(Pokazano("Plik wypakowano pomyślnie, rozmiar: "));
  try {
    ExtractOneFile(archiwum, "b.dat", ZSystemuPlikow(folder / "b.dat"));
    FAIL();
  } catch (const Wyjatek& e) {
    EXPECT_EQ(e.Komunikat(), cp("%Nie znalazłem pliku b.dat\r\nw archiwum \r\n") + archiwum);
  }
  EXPECT_THROW(ExtractOneFile(archiwum, "", cel), Wyjatek);
  EXPECT_THROW(ExtractOneFile(archiwum, "a.dat", ""), Wyjatek);
}

}  // namespace
}  // namespace drogowid
