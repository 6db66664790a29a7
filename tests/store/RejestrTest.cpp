#include "store/Rejestr.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "store/ZapisPliku.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

using test::FolderTestowy;
using test::SkryptowanaInterakcja;

constexpr int HKCU = korzen::BiezacyUzytkownik;
constexpr int HKLM = korzen::LokalnaMaszyna;

TEST(Rejestr, ReadTextGivesEachValueKindAsTheSuiteDoes) {
  FolderTestowy folder;
  const std::string k = "Software\\QPD\\Test";
  RegWriteText(HKCU, k, "tekst", "abc");
  RegWriteText(HKCU, k, "pusty", "");
  RegWriteExpandText(HKCU, k, "rozszerzalny", "%HOME%\\x");
  RegWriteInt(HKCU, k, "dword", 1234);
  RegWriteInt(HKCU, k, "ujemny", -7);
  RegWriteBinary(HKCU, k, "binarny", std::string("\x01\x02\x00\x00\xff\xff", 6));
  RegWriteBinary(HKCU, k, "krotki", std::string("\x05", 1));

  struct Przypadek {
    const char* wartosc;
    const char* oczekiwany;
  } przypadki[] = {
      {"tekst", "abc"},
      {"pusty", "domyslny"},  // an empty result gives the default
      {"rozszerzalny", "*** ext string ***"},
      {"dword", "1234"},
      {"ujemny", "-7"},
      {"binarny", "513"},  // first four bytes, little-endian
      {"krotki", "5"},
      {"brak", "domyslny"},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(RegReadText(HKCU, k, p.wartosc, "domyslny"), p.oczekiwany) << p.wartosc;
}

TEST(Rejestr, MissingKeyGivesDefaultAndKeepsTheError) {
  FolderTestowy folder;
  SkryptowanaInterakcja u;
  EXPECT_EQ(RegReadText(HKCU, "Software\\QPD\\Nie ma", "x", "d"), "d");
  EXPECT_EQ(OstatniBladRejestru(), "Can't open key. Software\\QPD\\Nie ma");
  EXPECT_TRUE(u.pokazaneKomunikaty.empty());
}

TEST(Rejestr, KeysAndValueNamesIgnoreLetterCaseRootsAreSeparate) {
  FolderTestowy folder;
  RegWriteText(HKCU, cp("Software\\QPD\\ścieżki"), "tts_Samochody", "a");
  RegWriteText(HKCU, cp("\\SOFTWARE\\qpd\\ŚCIEŻKI\\"), "TTS_SAMOCHODY", "b");
  EXPECT_EQ(RegReadText(HKCU, cp("software\\Qpd\\Ścieżki"), "tts_samochody", ""), "b");
  std::vector<std::string> nazwy;
  ASSERT_TRUE(RegValueNames(HKCU, cp("Software\\QPD\\ścieżki"), nazwy));
  EXPECT_EQ(nazwy, std::vector<std::string>{"tts_Samochody"});  // first spelling kept
  EXPECT_EQ(RegReadText(HKLM, cp("Software\\QPD\\ścieżki"), "tts_Samochody", "-"), "-");
  // Relocated with everything else.
  EXPECT_TRUE(std::filesystem::exists(folder / "config/QPD/HKEY_CURRENT_USER.reg"));
}

TEST(Rejestr, SubKeysListingAndDeletion) {
  FolderTestowy folder;
  RegWriteText(HKCU, "Software\\QPD\\A", "v", "1");
  RegWriteText(HKCU, "Software\\QPD\\B\\C", "v", "2");
  RegWriteText(HKCU, "Software\\QPD\\b\\D", "v", "3");
  std::vector<std::string> lista{"stare"};
  ASSERT_TRUE(RegSubKeys(HKCU, "Software\\QPD", lista));
  EXPECT_EQ(lista, (std::vector<std::string>{"A", "B"}));
  // A key made only by its subkeys exists.
  ASSERT_TRUE(RegValueNames(HKCU, "Software\\QPD\\B", lista));
  EXPECT_TRUE(lista.empty());
  EXPECT_FALSE(RegSubKeys(HKCU, "Software\\Inne", lista));

  EXPECT_TRUE(RegDeleteKey(HKCU, "software\\qpd\\b"));
  EXPECT_EQ(RegReadText(HKCU, "Software\\QPD\\B\\C", "v", "-"), "-");
  EXPECT_EQ(RegReadText(HKCU, "Software\\QPD\\A", "v", "-"), "1");
  EXPECT_FALSE(RegDeleteKey(HKCU, "Software\\QPD\\B"));
  EXPECT_FALSE(RegDeleteKey(HKCU, ""));
}

TEST(Rejestr, TextsWithQuotesAndLineBreaksSurviveTheFile) {
  FolderTestowy folder;
  const std::string t = cp("a\"b\\c\r\nż=[x]");
  RegWriteText(HKCU, "K", "n\"=", t);
  EXPECT_EQ(RegReadText(HKCU, "K", "n\"=", ""), t);
}

TEST(Rejestr, DamagedLinesAreSkipped) {
  FolderTestowy folder;
  RegWriteText(HKCU, "K", "dobry", "ok");
  const auto plik = folder / "config/QPD/HKEY_CURRENT_USER.reg";
  test::ZapiszPlik(plik, test::CzytajPlik(plik) +
                             "\"zly\"=\"bez konca\n\"hex\"=hex:1\n\"d\"=dword:12\n[\n\x01\xff\n");
  EXPECT_EQ(RegReadText(HKCU, "K", "dobry", ""), "ok");
  EXPECT_EQ(RegReadText(HKCU, "K", "zly", "-"), "-");
  EXPECT_EQ(RegReadText(HKCU, "K", "hex", "-"), "-");
  EXPECT_EQ(RegReadText(HKCU, "K", "d", "-"), "-");
}

TEST(Rejestr, FailedWriteShowsTheKeyedWarningOfTheDay) {
  FolderTestowy folder;
  test::ZegarTestowy zegar(KodujDate(2005, 3, 17) + 0.5);
  SkryptowanaInterakcja u;
  // A folder where the file should be: the write cannot replace it.
  std::filesystem::create_directories(folder / "config/QPD/HKEY_CURRENT_USER.reg");
  RegWriteText(HKCU, "K", "v", "x");
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 1u);
  EXPECT_EQ(u.pokazaneKomunikaty[0].klucz,
            "RegSaveErr" + std::to_string(static_cast<int>(KodujDate(2005, 3, 17))));
  EXPECT_NE(u.pokazaneKomunikaty[0].tresc.find(cp("Nie udała się wymiana danych z Rejestrem")),
            std::string::npos);
  EXPECT_FALSE(OstatniBladRejestru().empty());
  // The same failure again is not said again; the message names the settings file.
  RegWriteText(HKCU, "K", "w", "y");
  RegWriteInt(HKCU, "L", "v", 1);
  EXPECT_EQ(u.pokazaneKomunikaty.size(), 1u);
  EXPECT_NE(u.pokazaneKomunikaty[0].tresc.find("HKEY_CURRENT_USER.reg"), std::string::npos);
  EXPECT_EQ(u.pokazaneKomunikaty[0].tresc.find(kZnacznikTymczasowego), std::string::npos);
}

}  // namespace
}  // namespace drogowid
