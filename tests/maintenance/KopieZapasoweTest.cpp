/*
 * Tests backups and restores: where the backup folder lies and how archive names are chosen, what
 * a large backup holds and records in the settings, choosing and restoring members through
 * OdtwarzanieZArchiwum, extracting a single file, and refusing unsafe names and members that do
 * not read as their table. Each test runs in a temporary folder with the clock at 17 March 2005
 * 12:00. Answers to the program's questions are set up on the scripted interaction before the call
 * that asks, and the messages it showed are searched afterwards. Ending the process is replaced by
 * a counter, so zakonczenia shows when a restore would have ended the program. Tables come from
 * TabeleTestowe, filled with a letter and written by SaveAll before a backup.
 */
#include "maintenance/KopieZapasowe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "maintenance/Archiwum.h"
#include "maintenance/MalaKopia.h"
#include "maintenance/UstawieniaProgramu.h"
#include "store/Foldery.h"
#include "store/Rejestr.h"
#include "store/RodzajeTabel.h"
#include "store/Ustawienia.h"
#include "store/ZapisPliku.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "tests/maintenance/ArchiwaTestowe.h"
#include "tests/maintenance/TabeleTestowe.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"
#include "widgets/Znaczniki.h"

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
    // OpcjeKopii() returns state that outlives a test, so it is reset both before and after each
    // one.
    OpcjeKopii() = {};
    // A restore that ends the program only counts here, which lets the test go on.
    UstawZakonczenieProcesu([this] { ++zakonczenia; });
  }
  void TearDown() override {
    OpcjeKopii() = {};
    // Removed before the fixture goes away, because the function holds a pointer to it.
    UstawZakonczenieProcesu({});
  }
  bool Pokazano(const std::string& utf8) {
    // Shown messages are held in the cp form, so the UTF-8 text is converted before searching.
    const std::string f = cp(utf8);
    return std::any_of(
        u.pokazaneKomunikaty.begin(), u.pokazaneKomunikaty.end(),
        [&](const ZadanieKomunikatu& k) { return k.tresc.find(f) != std::string::npos; });
  }
  static std::vector<std::string> Nazwy(const std::string& archiwum) {
    std::vector<std::string> n;
    for (const auto& c : SpisArchiwum(archiwum)) n.push_back(c.nazwa);
    // Sorted so that comparisons do not depend on the order the members were stored in.
    std::sort(n.begin(), n.end());
    return n;
  }
};

TEST_F(KopieZapasowe, ArchiveNameGetsARandomSuffixWhileTheNameIsTaken) {
  // Away from the data: a folder of its own in the documents folder, made when first asked.
  const std::string f = BackupFolder();
  EXPECT_EQ(f, ZSystemuPlikow(folder.Sciezka()) + "/Dokumenty/Drogowid - kopie/");
  EXPECT_TRUE(fs::is_directory(folder / "Dokumenty" / "Drogowid - kopie"));
  // rfind at position 0 tests for a prefix: the backup folder must not start with the program
  // folder.
  EXPECT_EQ(f.rfind(ProgramFolder(), 0), std::string::npos);
  // The chosen folder is saved under "Ścieżka kopii zapasowych" in the QPD section.
  EXPECT_EQ(ReadSetting("QPD", cp("Ścieżka kopii zapasowych"), ""), f);
  const std::string nazwa = NazwaDuzejKopii(f, Teraz());
  // The clock's 2005-03-17 12:00:00 gives the stamp 20050317_120000.
  EXPECT_EQ(nazwa, f + "qpdKopiaZapasowa_20050317_120000.qpd");
  ZapiszPlik(DoSystemuPlikow(nazwa), "x");
  // With that name taken, the same time yields the same name with digits appended after ".qpd",
  // and the new name is free.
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
  // The archive's path and today's day number are recorded in the "-" section.
  EXPECT_EQ(ReadSetting("-", "Kopia zapasowa", ""), archiwum);
  EXPECT_EQ(ReadSettingInt("-", "Kopia zapasowa - data", 0), static_cast<int>(Dzis()));
  EXPECT_TRUE(Pokazano("Kopia zapasowa została wykonana pomyślnie."));
  std::vector<std::string> oczekiwane{"qpd.ini"};
  // Each table kind's default file name is expected exactly once, plus qpd.ini.
  for (int r : test::TabeleTestowe::kRodzaje) oczekiwane.push_back(OpisTabeli(r).plikDomyslny);
  std::sort(oczekiwane.begin(), oczekiwane.end());
  EXPECT_EQ(Nazwy(archiwum), oczekiwane);
  const std::string raport = CzytajPlik(DoSystemuPlikow(PlikRaportuKopii()));
  // The report line carries the clock's time in dd-mm-yyyy hh:nn:ss form and ends in CR LF.
  EXPECT_NE(raport.find("17-03-2005 12:00:00 - Cabber: START\r\n"), std::string::npos);
  EXPECT_NE(raport.find("Cabber: CREATED"), std::string::npos);
}

TEST_F(KopieZapasowe, SwitchedOffOrDeclinedOnlyRecordsTheDay) {
  OpcjeKopii().wykonujDuze = false;
  // When switched off, no backup is made and nothing is shown, but the day is still recorded.
  EXPECT_FALSE(MakeLargeBackup(true, "", false, true, true));
  EXPECT_EQ(ReadSettingInt("-", "Kopia zapasowa - data", 0), static_cast<int>(Dzis()));
  EXPECT_TRUE(u.pokazaneKomunikaty.empty());
  OpcjeKopii().wykonujDuze = true;
  // Moving the recorded day back shows that declining rewrites it.
  WriteSettingInt("-", "Kopia zapasowa - data", 1);
  u.OdpowiedzAnuluj();
  EXPECT_FALSE(MakeLargeBackup(true, "", true, true, true));
  EXPECT_EQ(ReadSettingInt("-", "Kopia zapasowa - data", 0), static_cast<int>(Dzis()));
  // Declining writes nothing into the documents folder.
  EXPECT_TRUE(!fs::exists(folder / "Dokumenty") || fs::is_empty(folder / "Dokumenty"));
  // The question names the real folder.
  ASSERT_FALSE(u.pokazaneKomunikaty.empty());
  EXPECT_NE(u.pokazaneKomunikaty.back().tresc.find(cp("Dokumenty/Drogowid - kopie/")),
            std::string::npos);
}

TEST_F(KopieZapasowe, RestoringTwoOfThreeTickedFilesEndsTheProcess) {
  test::TabeleTestowe tabele;
  tabele.Wypelnij("A");
  ASSERT_TRUE(SaveAll());
  u.OdpowiedzOK();
  // The backup holds the tables as filled with "A"; they are then overwritten with "B".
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
    // Every line's text starts with a hidden "<z>name|target</z>" part; name|target is also the
    // link form OdtworzZLinku takes.
    EXPECT_EQ(p.tekst.find("<z>" + p.nazwa + "|" + p.cel + "</z>"), 0u);
    // Only the members going to the first two tables are ticked, so the third table must keep its
    // "B" contents.
    if (p.cel == tabele.listy[0]->FileName || p.cel == tabele.listy[1]->FileName)
      zaznaczone.push_back(static_cast<int>(i));
  }
  ASSERT_EQ(zaznaczone.size(), 2u);
  u.pokazaneKomunikaty.clear();
  // One question for all, then what happened.
  u.OdpowiedzOK();
  u.OdpowiedzOK();
  o.OdtworzZaznaczone(zaznaczone);
  // Restoring ticked files ends the process exactly once.
  EXPECT_EQ(zakonczenia, 1);
  EXPECT_TRUE(Pokazano("Odtworzono plików: 2 z 2."));
  tabele.listy[0]->FreeAll();
  ASSERT_TRUE(tabele.listy[0]->LoadFromFile(tabele.listy[0]->FileName, false));
  // Reloaded from disk, the first table holds its "A" contents again.
  EXPECT_EQ(tabele.Tekst(0), "A2");
  EXPECT_EQ(przed(2), trzeciPrzed);  // not ticked
  EXPECT_TRUE(u.komunikaty.empty());

  // Through a line's link: restored, the program goes on.
  u.OdpowiedzOK();
  u.OdpowiedzOK();
  // Restoring through a link returns true and marks the restore done, without ending the process a
  // second time.
  EXPECT_TRUE(o.OdtworzZLinku(o.Pliki()[0].nazwa + "|" + o.Pliki()[0].cel));
  EXPECT_TRUE(o.Odtworzono());
  EXPECT_EQ(zakonczenia, 1);
  // Nothing ticked.
  EXPECT_THROW(o.OdtworzZaznaczone({}), Wyjatek);
}

// What the lists show: the size with its unit, the stored file with its "jako:" target
// once, and none of the data the program keeps in the hidden part.
TEST_F(KopieZapasowe, ListsShowTheSizeWithItsUnitAndNotTheHiddenPart) {
  test::TabeleTestowe tabele;
  tabele.Wypelnij("A");
  ASSERT_TRUE(SaveAll());
  u.OdpowiedzOK();
  ASSERT_TRUE(MakeLargeBackup(false, "", true, false, false));
  OdtwarzanieZArchiwum o(OstatniaDuzaKopia());
  ASSERT_FALSE(o.Pliki().empty());
  for (const auto& p : o.Pliki()) {
    const std::string linia = znaczniki::TekstBezZnacznikow(p.tekst);
    // The hidden name|target part must not appear in the visible text.
    EXPECT_EQ(linia.find(p.nazwa + "|"), std::string::npos) << linia;
    // The size ends in the unit B, followed by a line break and the target after "jako: ".
    EXPECT_NE(linia.find("B\r\njako: " + p.cel), std::string::npos) << linia;
  }

  const std::string kopia = BackupFolder() + "Drogowid qpdKopia 1.qpd";
  // 3460300 / 1048576 ≈ 3.2999, shown to one decimal with a comma as "3,3 MB"; decimal megabytes
  // would have given 3,5.
  ZapiszPlik(DoSystemuPlikow(kopia), std::string(3460300, 'x'));
  int znalezione = 0;
  for (const auto& wpis : KopieDoOdtworzenia()) {
    const std::string widac = znaczniki::TekstBezZnacznikow(wpis);
    // Only the entry whose visible text starts with this file's path is checked.
    if (widac.rfind(kopia, 0) != 0) continue;
    ++znalezione;
    EXPECT_NE(widac.find(", 3,3 MB Odtw"), std::string::npos) << widac;
    // The path appears only once in the visible text.
    EXPECT_EQ(widac.find(kopia), widac.rfind(kopia)) << widac;
  }
  EXPECT_EQ(znalezione, 1);
}

TEST_F(KopieZapasowe, MembersWithAFolderPartAreNeverOffered) {
  test::TabeleTestowe tabele;
  const std::string archiwum = ZSystemuPlikow(folder / "obca.cab");
  test::ZapiszCab(folder / "obca.cab",
                  {{"../x", "zly"}, {"/etc/x", "zly"}, {"Samochody.dat", "cokolwiek"}});
  OdtwarzanieZArchiwum o(archiwum);
  ASSERT_EQ(o.Pliki().size(), 1u);
  // The bare name Samochody.dat maps to the file of the fifth test table.
  EXPECT_EQ(o.Pliki()[0].cel, tabele.listy[4]->FileName);
  EXPECT_EQ(o.Pominiete().size(), 2u);
  // Skipped names are listed as stored, with the backslash the format uses.
  EXPECT_NE(o.KomunikatPominietych().find("..\\x"), std::string::npos);
  u.OdpowiedzOK();
  // A link that names a skipped member throws and writes nothing at the target.
  EXPECT_THROW(o.OdtworzZLinku("..\\x|" + ZSystemuPlikow(folder / "x")), Wyjatek);
  EXPECT_FALSE(fs::exists(folder / "x"));
  // A missing archive fails in the constructor already.
  EXPECT_THROW(OdtwarzanieZArchiwum(ZSystemuPlikow(folder / "brak.cab")), Wyjatek);
}

TEST_F(KopieZapasowe, ExtractOneFileAsksBeforeReplacingAndReportsAMissingMember) {
  ZapiszPlik(folder / "a.dat", "nowe");
  const std::string archiwum = ZSystemuPlikow(folder / "k.qpd");
  UtworzArchiwum(archiwum, {ZSystemuPlikow(folder / "a.dat")});
  const std::string cel = ZSystemuPlikow(folder / "cel.dat");
  ZapiszPlik(folder / "cel.dat", "stare");
  // Declining the replace question leaves the existing target untouched and returns false.
  u.OdpowiedzAnuluj();
  EXPECT_FALSE(ExtractOneFile(archiwum, "a.dat", cel));
  EXPECT_EQ(CzytajPlik(folder / "cel.dat"), "stare");
  u.OdpowiedzOK();
  EXPECT_TRUE(ExtractOneFile(archiwum, "a.dat", cel));
  EXPECT_EQ(CzytajPlik(folder / "cel.dat"), "nowe");
  // The success message goes on to give the extracted size.
  EXPECT_TRUE(Pokazano("Plik wypakowano pomyślnie, rozmiar: "));
  try {
    ExtractOneFile(archiwum, "b.dat", ZSystemuPlikow(folder / "b.dat"));
    FAIL();
  } catch (const Wyjatek& e) {
    // The message is '%', the member name, CR LF, "w archiwum ", CR LF, and then the archive path.
    EXPECT_EQ(e.Komunikat(), cp("%Nie znalazłem pliku b.dat\r\nw archiwum \r\n") + archiwum);
  }
  // An empty member name or an empty target throws.
  EXPECT_THROW(ExtractOneFile(archiwum, "", cel), Wyjatek);
  EXPECT_THROW(ExtractOneFile(archiwum, "a.dat", ""), Wyjatek);
}

// A member that does not read whole as the table it replaces is refused, and the live
// file stays as it was; the message names the member and the reason.
TEST_F(KopieZapasowe, RestoreRefusesAMemberThatDoesNotReadAsItsTable) {
  test::TabeleTestowe tabele;
  tabele.Wypelnij("A");
  ASSERT_TRUE(SaveAll());
  const fs::path zywy = DoSystemuPlikow(tabele.listy[0]->FileName);
  const std::string dobry = CzytajPlik(zywy);
  // The member is named after the first table's live file, so the restore targets that file.
  const std::string nazwa = Cp1250NaUtf8(NazwaZeSciezki(tabele.listy[0]->FileName));
  // A saved list holding one route gives the records of another table kind for the third case.
  tQpdGenericLIst trasy;
  trasy.Add(std::make_unique<TStalaTrasa>());
  ASSERT_TRUE(trasy.SaveToFile(ZSystemuPlikow(folder / "trasy.dat"), false));
  const struct {
    const char* przypadek;
    std::string tresc;
    const char* powod;
  } przypadki[] = {
      {"cut short", dobry.substr(0, dobry.size() / 2), "z kopii obca.cab jest uszkodzony"},
      {"bytes after the list", dobry + "xyz", "bajtów za końcem listy"},
      {"another table's records", CzytajPlik(folder / "trasy.dat"), "należy do innej tabeli"},
      {"a run of zeros", std::string(3 << 20, '\0'), "nieprawdopodobny"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.przypadek);
    // For each case the archive is rewritten with only that member.
    test::ZapiszCab(folder / "obca.cab", {{nazwa, p.tresc}});
    OdtwarzanieZArchiwum o(ZSystemuPlikow(folder / "obca.cab"));
    ASSERT_EQ(o.Pliki().size(), 1u);
    u.OdpowiedzOK();
    try {
      o.OdtworzZLinku(o.Pliki()[0].nazwa + "|" + o.Pliki()[0].cel);
      ADD_FAILURE() << "restored";
    } catch (const Wyjatek& e) {
      // The message gives the general failure, the case's reason and the member's name.
      EXPECT_NE(e.Komunikat().find(cp("Nie udało się odtworzyć pliku!")), std::string::npos);
      EXPECT_NE(e.Komunikat().find(cp(p.powod)), std::string::npos) << e.Komunikat();
      EXPECT_NE(e.Komunikat().find(cp(nazwa)), std::string::npos);
    }
    // Whatever the reason, the live table file keeps its bytes.
    EXPECT_TRUE(test::RowneBajty(CzytajPlik(zywy), dobry));
  }
}

// A first day's tables (parties without a mailing address, a party with a name only, as
// the suite also writes them) restore from the program's own backup byte for byte; the
// tables are ticked when the window opens.
TEST_F(KopieZapasowe, EveryTableOfAFirstDayBackupRestoresByteForByte) {
  test::TabeleTestowe tabele;
  tabele.Wypelnij("A");
  // Sets a party's name, and sets its address, postcode and town only when zAdresem is true.
  const auto wypelnij = [](TDane& d, bool zAdresem) {
    d.Nazwa = cp("Przedsiębiorstwo Transbud");
    if (!zAdresem) return;
    d.Adres = cp("ul. Świętokrzyska 12");
    d.Kod = "00-950";
    d.Miasto = "Warszawa";
  };
  for (size_t i = 0; i < tabele.listy.size(); ++i) {
    auto& l = *tabele.listy[i];
    // The cars table gets one car whose owner has an address and whose user has a name only.
    if (tabele.kRodzaje[i] == tts_Samochody) {
      l.FreeAll();
      auto samochod = std::make_unique<TSamochod>();
      samochod->MStr[1] = "WX 1234A";
      wypelnij(samochod->Wlasciciel, true);
      wypelnij(samochod->Uzytkownik, false);
      l.Add(std::move(samochod));
    } else if (tabele.kRodzaje[i] == tts_StaleTrasy) {
      l.FreeAll();
      l.Add(std::make_unique<TStalaTrasa>());
    } else {
      // In the other tables the first item gets the full address on even indices and the name only
      // on odd ones.
      wypelnij(static_cast<tQpdItem*>(l.Get(0))->Dane, i % 2 == 0);
    }
  }
  ASSERT_TRUE(SaveAll());
  std::vector<std::string> przed;
  // Each table's bytes as saved, to compare with the same file after the restore.
  for (const auto& l : tabele.listy) przed.push_back(CzytajPlik(DoSystemuPlikow(l->FileName)));
  ASSERT_TRUE(MakeLargeBackup(false, "", false, false, false));
  const std::string archiwum = OstatniaDuzaKopia();
  tabele.Wypelnij("B");
  u.OdpowiedzOK();  // the cars' file shrinks a lot: saved anyway
  ASSERT_TRUE(SaveAll()) << LastStoreError();

  OdtwarzanieZArchiwum o(archiwum);
  // The indices that are ticked when the window opens.
  const std::vector<int> tabeleKopii = o.DomyslnieZaznaczone();
  for (size_t i = 0; i < o.Pliki().size(); ++i) {
    const bool zaznaczony =
        std::find(tabeleKopii.begin(), tabeleKopii.end(), static_cast<int>(i)) != tabeleKopii.end();
    // Exactly the members with a table type, typ of 0 or more, are ticked.
    EXPECT_EQ(zaznaczony, o.Pliki()[i].typ >= 0) << o.Pliki()[i].nazwa;
    // No internal tts_ kind name appears in a line.
    EXPECT_EQ(o.Pliki()[i].tekst.find("(tts_"), std::string::npos) << o.Pliki()[i].tekst;
  }
  u.OdpowiedzOK();
  u.OdpowiedzOK();
  o.OdtworzZaznaczone(tabeleKopii);
  EXPECT_EQ(zakonczenia, 1);
  for (size_t i = 0; i < tabele.listy.size(); ++i) {
    const std::string po = CzytajPlik(DoSystemuPlikow(tabele.listy[i]->FileName));
    if (LeniwyTyp(tabele.kRodzaje[i])) continue;  // not in a backup without lazy tables
    EXPECT_TRUE(test::RowneBajty(po, przed[i])) << tabele.listy[i]->FileName;
  }
}

// The window of "/kopiezapasowe" runs before any table is open: it still knows where
// every member of a backup goes.
TEST_F(KopieZapasowe, RestoreKnowsTheTablesBeforeTheyAreOpen) {
  test::TabeleTestowe tabele;
  tabele.Wypelnij("A");
  ASSERT_TRUE(SaveAll());
  u.OdpowiedzOK();
  ASSERT_TRUE(MakeLargeBackup(false, "", true, false, false));
  // The table paths are saved and cleared, so no table is open when the restore reads the archive.
  const std::vector<std::string> sciezki(CurrentPaths().begin(), CurrentPaths().end());
  CurrentPaths().fill("");
  OdtwarzanieZArchiwum o(OstatniaDuzaKopia());
  // Paths are put back before any assertion, so a failure cannot leave them empty for later tests.
  std::copy(sciezki.begin(), sciezki.end(), CurrentPaths().begin());
  int tabel = 0;
  for (const auto& p : o.Pliki()) {
    EXPECT_FALSE(p.cel.empty()) << p.nazwa;
    tabel += p.typ >= 0;
  }
  // Six members map to a table.
  EXPECT_EQ(tabel, 6);
  // The first line is not labelled as an unknown file.
  EXPECT_EQ(o.Pliki()[0].tekst.find(cp("(nieznany plik!)")), std::string::npos);
}

// The restore list and other readers take a member's time as local time.
TEST_F(KopieZapasowe, MemberTimesAreStoredInLocalTime) {
  const char* poprzednia = std::getenv("TZ");
  const std::string stara = poprzednia ? poprzednia : "";
  // In POSIX TZ syntax the offset sign counts west as positive, so "XYZ-3" means UTC+3.
  setenv("TZ", "XYZ-3", 1);  // three hours east of UTC, no summer time
  tzset();
  ZapiszPlik(folder / "a.dat", "x");
  // 1700000000 is 2023-11-14 22:13:20 UTC; three hours east gives 2023-11-15 01:13:20, the stored
  // time expected below.
  const timespec czas[2] = {{1700000000, 0}, {1700000000, 0}};  // 22:13:20 UTC
  ASSERT_EQ(utimensat(AT_FDCWD, (folder / "a.dat").c_str(), czas, 0), 0);
  UtworzArchiwum(ZSystemuPlikow(folder / "k.qpd"), {ZSystemuPlikow(folder / "a.dat")});
  const auto spis = SpisArchiwum(ZSystemuPlikow(folder / "k.qpd"));
  // TZ is put back before any assertion, so a failure cannot leave it changed.
  if (poprzednia)
    setenv("TZ", stara.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  ASSERT_EQ(spis.size(), 1u);
  EXPECT_EQ(FormatujDate("yyyy-mm-dd hh:nn:ss", spis[0].data), "2023-11-15 01:13:20");
}

// A large backup carries what a restore on another machine needs besides the tables: the
// allowance rates of the program folder and the settings the program added.
TEST_F(KopieZapasowe, LargeBackupCarriesTheRatesFileAndTheProgramsSettings) {
  test::TabeleTestowe tabele;
  tabele.Wypelnij("A");
  ASSERT_TRUE(SaveAll());
  // The rates file is written in the program folder, outside the tables.
  ZapiszPlik(DoSystemuPlikow(ProgramFolder() + kPlikStawekKilometrowki), "od;rodzaj;stawka\n");
  // Two settings under the program's own Drogowid keys.
  WriteSetting("Drogowid\\EwidencjaVAT", "WX 1234A", "K");
  WriteSettingInt("Drogowid\\Terminy", "IleDni", 21);
  u.OdpowiedzOK();
  ASSERT_TRUE(MakeLargeBackup(false, "", true, false, false));
  const auto nazwy = Nazwy(OstatniaDuzaKopia());
  EXPECT_NE(std::find(nazwy.begin(), nazwy.end(), kPlikStawekKilometrowki), nazwy.end());
  const std::string plikUstawien = NazwaZeSciezki(PlikUstawienProgramu());
  ASSERT_NE(std::find(nazwy.begin(), nazwy.end(), plikUstawien), nazwy.end());

  // Another machine: the settings are gone until the file is restored.
  RegDeleteKey(korzen::BiezacyUzytkownik, "Software\\QPD\\Drogowid");
  fs::remove(DoSystemuPlikow(PlikUstawienProgramu()));
  EXPECT_EQ(ReadSetting("Drogowid\\EwidencjaVAT", "WX 1234A", ""), "");
  OdtwarzanieZArchiwum o(OstatniaDuzaKopia());
  for (const auto& p : o.Pliki())
    if (p.nazwa == plikUstawien) {
      u.OdpowiedzOK();
      EXPECT_TRUE(o.OdtworzZLinku(p.nazwa + "|" + p.cel));
    }
  // Restoring that one file brings both settings back.
  EXPECT_EQ(ReadSetting("Drogowid\\EwidencjaVAT", "WX 1234A", ""), "K");
  EXPECT_EQ(ReadSettingInt("Drogowid\\Terminy", "IleDni", 0), 21);
}

// A backup that cannot be written says why and where.
TEST_F(KopieZapasowe, AFailedBackupGivesTheReason) {
  test::TabeleTestowe tabele;
  tabele.Wypelnij("A");
  ASSERT_TRUE(SaveAll());
  // Backups go to the test's own folder.
  OpcjeKopii().sciezkaKopii = ZSystemuPlikow(folder / "kopie") + "/";
  fs::create_directories(folder / "kopie");
  // Every output sink is wrapped by a function that throws, so writing the archive fails with this
  // message.
  UstawOpakowanieUjscia([](std::unique_ptr<Ujscie>) -> std::unique_ptr<Ujscie> {
    throw BladPliku(cp("Nie mogę zapisać pliku X: brak miejsca na dysku"));
  });
  u.OdpowiedzOK();
  const bool zrobiona = MakeLargeBackup(false, "", true, true, false);
  // Reset before the checks, so a failure cannot leave the wrapper set for later tests.
  UstawOpakowanieUjscia({});
  EXPECT_FALSE(zrobiona);
  EXPECT_TRUE(Pokazano("Nie udało się wykonać kopii zapasowej!"));
  // Both the general failure and the exact reason are shown.
  EXPECT_TRUE(Pokazano("Nie mogę zapisać pliku X: brak miejsca na dysku"));
}

}  // namespace
}  // namespace drogowid
