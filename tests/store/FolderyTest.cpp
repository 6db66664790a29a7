/*
 * Tests path and file helpers. `FolderTestowy` makes the test folder the root for the
 * configuration, data, document, desktop and menu folders. Paths cross a boundary: program texts
 * are Windows-1250, the file system uses UTF-8, and `ZSystemuPlikow`/`DoSystemuPlikow` convert
 * between the two. Further cases cover data-folder choice, splitting paths, file sizes and times
 * with their text forms, and writes and copies that go through a temporary file.
 */
#include "store/Foldery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;
using test::FolderTestowy;

TEST(Foldery, RootVariableMovesEveryFolder) {
  FolderTestowy folder;
  const std::string k = ZSystemuPlikow(folder.Sciezka());
  // Each folder is built under the test folder's path `k` and ends with a slash.
  EXPECT_EQ(FolderKonfiguracji(), k + "/config/QPD/");
  EXPECT_EQ(FolderPakietu(), k + "/data/QPD/");
  EXPECT_EQ(ProgramFolder(), k + "/data/QPD/Drogowid/");
  EXPECT_EQ(DataFolder(), ProgramFolder());
  EXPECT_EQ(FolderDokumentow(), k + "/Dokumenty/");
  EXPECT_EQ(FolderPulpitu(), k + "/Pulpit/");
  EXPECT_EQ(FolderMenuAplikacji(), k + "/data/applications/");
  // The program folder and the configuration folder are there to be written.
  EXPECT_TRUE(FolderIstnieje(ProgramFolder()));
  EXPECT_TRUE(FolderIstnieje(FolderKonfiguracji()));
}

TEST(Foldery, DataFolderRule) {
  struct Przypadek {
    const char* program;
    bool tylkoDoOdczytu;
    const char* wynik;
  } przypadki[] = {
      {"/home/a/.local/share/QPD/Drogowid/", false, "/home/a/.local/share/QPD/Drogowid/"},
      {"/home/a/Pulpit/", false, "/home/a/Dokumenty/"},
      {"/home/a/Pulpit", false, "/home/a/Dokumenty/"},
      {"/home/a/x/../Pulpit/", false, "/home/a/Dokumenty/"},
      {"/media/cdrom/", true, "/home/a/Dokumenty/"},
  };
  // The program folder is the data folder unless it is the desktop or read-only; then the
  // documents folder is used, with a slash added. The desktop still matches when the program path
  // lacks the final slash or goes through "..".
  for (const auto& p : przypadki)
    EXPECT_EQ(
        WybierzFolderDanych(p.program, "/home/a/Pulpit/", "/home/a/Dokumenty", p.tylkoDoOdczytu),
        p.wynik)
        << p.program;
}

TEST(Foldery, PathTextsMeetTheFileSystemAsUtf8) {
  FolderTestowy folder;
  // `cp` gives the Windows-1250 form; the file is written through its UTF-8 form and must show up
  // under the UTF-8 name.
  const std::string sciezka = ZSystemuPlikow(folder.Sciezka()) + cp("/Stałe trasy.dat");
  test::ZapiszPlik(DoSystemuPlikow(sciezka), "abc");
  EXPECT_TRUE(fs::exists(folder.Sciezka() / "Stałe trasy.dat"));
  EXPECT_TRUE(PlikIstnieje(sciezka));
  EXPECT_FALSE(FolderIstnieje(sciezka));
  EXPECT_EQ(FileSizeOf(sciezka), 3);
  EXPECT_EQ(ZSystemuPlikow(folder.Sciezka() / "Stałe trasy.dat"), sciezka);
  // What Windows-1250 cannot hold becomes '?'.
  EXPECT_EQ(ZSystemuPlikow("/a/Ж€ż.dat"), cp("/a/?€ż.dat"));
}

TEST(Foldery, PartsOfPathsTakeBothSeparators) {
  // '/' and '\\' both split a path; the folder part keeps its final separator.
  EXPECT_EQ(FolderZeSciezki("/a/b/c.dat"), "/a/b/");
  EXPECT_EQ(NazwaZeSciezki("/a/b/c.dat"), "c.dat");
  EXPECT_EQ(FolderZeSciezki("c:\\qpd\\Samochody.dat"), "c:\\qpd\\");
  EXPECT_EQ(NazwaZeSciezki("c:\\qpd\\Samochody.dat"), "Samochody.dat");
  EXPECT_EQ(FolderZeSciezki("Samochody.dat"), "");
  EXPECT_EQ(NazwaZeSciezki("/a/"), "");
  EXPECT_EQ(ZUkosnikiem("/a"), "/a/");
  EXPECT_EQ(ZUkosnikiem("/a/"), "/a/");
  EXPECT_EQ(ZUkosnikiem(""), "");
}

TEST(Foldery, MissingFilesAndTimes) {
  FolderTestowy folder;
  const std::string brak = ZSystemuPlikow(folder / "brak.dat");
  EXPECT_EQ(FileSizeOf(brak), -1);
  EXPECT_EQ(FileTimeOf(brak), 0);
  // A folder yields -1 as a missing file does.
  EXPECT_EQ(FileSizeOf(ZSystemuPlikow(folder.Sciezka())), -1);  // a folder is no file

  const auto plik = folder / "a.dat";
  test::ZapiszPlik(plik, "x");
  struct tm t {};
  t.tm_year = 2005 - 1900, t.tm_mon = 2, t.tm_mday = 17, t.tm_hour = 13, t.tm_min = 5, t.tm_sec = 9,
  t.tm_isdst = -1;
  fs::last_write_time(
      plik, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(mktime(&t))));
  // The file time comes back as a date value: day number plus day fraction.
  EXPECT_DOUBLE_EQ(FileTimeOf(ZSystemuPlikow(plik)), KodujDate(2005, 3, 17) + KodujCzas(13, 5, 9));
  // The description lines are joined by CR LF; the date is spelled out in Polish with the weekday.
  EXPECT_EQ(DescribeFile(ZSystemuPlikow(plik)),
            "plik " + ZSystemuPlikow(plik) +
                cp("\r\nzajmuje 1 B\r\nostatnio zapisany: czwartek, 17 marca 2005 13:05:09"));
}

TEST(Foldery, SizeTexts) {
  struct Przypadek {
    int64_t bajty;
    const char* tekst;
    const char* krotko;
    const char* slownie;
  } przypadki[] = {
      {0, "0 B", "0 B", "0 bajtów"},
      {1024, "1024 B", "1024 B", "1024 bajtów"},
      {1025, "1,00 kB", "1,0 kB", "1,0 kilobajtów"},
      {1536, "1,50 kB", "1,5 kB", "1,5 kilobajtów"},
      {1048576, "1024,00 kB", "1024,0 kB", "1024,0 kilobajtów"},
      {1048577, "1,00 MB", "1,0 MB", "1,0 megabajtów"},
      {1073741824, "1024,00 MB", "1024,0 MB", "1024,0 megabajtów"},
      {1073741825, "1,00 GB", "1,0 GB", "1,0 gigabajtów"},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(SizeText(p.bajty), p.tekst);
    EXPECT_EQ(SizeWords(p.bajty, false), p.krotko);
    EXPECT_EQ(SizeWords(p.bajty, true), cp(p.slownie));
  }
  // A file that is not there (size -1) has no size to show.
  EXPECT_EQ(SizeText(-1), "-");
}

TEST(Foldery, WriteAndCopyNeverInPlace) {
  FolderTestowy folder;
  const std::string plik = ZSystemuPlikow(folder / "a.dat");
  ASSERT_TRUE(ZapiszPlikAtomowo(plik, "dane"));
  // The write fails when the target folder is missing.
  EXPECT_FALSE(ZapiszPlikAtomowo(ZSystemuPlikow(folder / "brak/a.dat"), "x"));
  EXPECT_EQ(CzytajPlikJesliJest(plik), "dane");
  EXPECT_FALSE(CzytajPlikJesliJest(plik + "x"));
  // A missing file and a folder both read as no content.
  EXPECT_FALSE(CzytajPlikJesliJest(ZSystemuPlikow(folder.Sciezka())));

  // The source is dated 48 hours back so the check on the copy shows the time was carried over
  // rather than set anew.
  const auto czas = fs::last_write_time(DoSystemuPlikow(plik)) - std::chrono::hours(48);
  fs::last_write_time(DoSystemuPlikow(plik), czas);
  const std::string kopia = ZSystemuPlikow(folder / "b.dat");
  test::ZapiszPlik(DoSystemuPlikow(kopia), "stara kopia");
  // The copy replaces the existing "stara kopia" file.
  ASSERT_TRUE(KopiujPlikAtomowo(plik, kopia));
  EXPECT_EQ(CzytajPlikJesliJest(kopia), "dane");
  EXPECT_EQ(fs::last_write_time(DoSystemuPlikow(kopia)), czas);
  EXPECT_FALSE(KopiujPlikAtomowo(plik + "x", kopia));
  EXPECT_FALSE(KopiujPlikAtomowo(plik, ZSystemuPlikow(folder / "brak/b.dat")));
  // Only the two files: no temporary file left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Sciezka()), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace drogowid
