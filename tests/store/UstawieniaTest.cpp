#include "store/Ustawienia.h"

#include <gtest/gtest.h>

#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "store/PlikiIni.h"
#include "store/Rejestr.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

using test::FolderTestowy;

TEST(Ustawienia, FlagTextsAsReadSettingBoolAndParseYesAcceptThem) {
  FolderTestowy folder;
  struct Przypadek {
    const char* tekst;
    bool bool_;
    bool tak;
  } przypadki[] = {
      {"1", true, true},       {"TRUE", true, true},    {"Tak", true, true},
      {"yEs", true, true},     {"ok", false, true},     {"PRAWDA", false, true},
      {"prawda", false, true}, {"False", false, false}, {"0", false, false},
      {"nie", false, false},   {" tak", false, false},  {"2", false, false},
  };
  for (const auto& p : przypadki) {
    WriteSetting("Test", "flaga", p.tekst);
    EXPECT_EQ(ReadSettingBool("Test", "flaga", !p.bool_), p.bool_) << p.tekst;
    EXPECT_EQ(ParseYes(p.tekst), p.tak) << p.tekst;
  }
  EXPECT_TRUE(ReadSettingBool("Test", "brak", true));
  EXPECT_FALSE(ReadSettingBool("Test", "brak", false));
  WriteSettingBool("Test", "zapisana", true);
  EXPECT_EQ(ReadSetting("Test", "zapisana", ""), "True");
  EXPECT_EQ(YesNoText(true), "TAK");
  EXPECT_EQ(YesNoText(false), "NIE");
}

TEST(Ustawienia, SettingsLiveUnderSoftwareQpdOfTheCurrentUser) {
  FolderTestowy folder;
  WriteSetting("-", "Kopia zapasowa", "x.qpd");
  EXPECT_EQ(RegReadText(korzen::BiezacyUzytkownik, "Software\\QPD\\-", "Kopia zapasowa", ""),
            "x.qpd");
  WriteSettingInt("Sekcja", "n", 42);
  EXPECT_EQ(ReadSettingInt("Sekcja", "n", 0), 42);
  EXPECT_EQ(ReadSettingInt("Sekcja", "brak", 7), 7);
}

TEST(Ustawienia, IntegerTexts) {
  struct Przypadek {
    const char* tekst;
    int wynik;
  } przypadki[] = {
      {"12", 12},
      {"-12", -12},
      {"+3", 3},
      {"  5", 5},
      {"$1F", 31},
      {"0x10", 16},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", 99},
      {"5 ", 99},
      {"", 99},
      {"abc", 99},
      {"-", 99},
      {"1.5", 99},
  };
  for (const auto& p : przypadki) EXPECT_EQ(TekstNaLiczbe(p.tekst, 99), p.wynik) << p.tekst;
}

TEST(Ustawienia, SharedSettingsReadTheFileFirstAndWriteBothPlaces) {
  FolderTestowy folder;
  EXPECT_EQ(SettingsFileName(), ZSystemuPlikow(folder / "config/QPD/qpd.ini"));
  const std::string ini = SettingsFileName();

  WriteSetting("Druk", "tekst", "z rejestru");
  EXPECT_EQ(ReadSharedSetting("Druk", "tekst", "d"), "z rejestru");
  IniWriteText(ini, "Druk", "tekst", "z pliku");
  EXPECT_EQ(ReadSharedSetting("Druk", "tekst", "d"), "z pliku");
  EXPECT_EQ(ReadSharedSetting("Druk", "brak", "d"), "d");

  WriteSettingInt("Druk", "n", 5);
  EXPECT_EQ(ReadSharedSettingInt("Druk", "n", 1), 5);
  IniWriteInt(ini, "Druk", "n", 6);
  EXPECT_EQ(ReadSharedSettingInt("Druk", "n", 1), 6);
  WriteSettingBool("Druk", "b", true);
  EXPECT_TRUE(ReadSharedSettingBool("Druk", "b", false));

  WriteSharedSettingInt("Inna", "m", 9);
  EXPECT_EQ(IniReadInt(ini, "Inna", "m", 0), 9);
  EXPECT_EQ(ReadSettingInt("Inna", "m", 0), 9);
  WriteSharedSettingBool("Inna", "f", false);
  EXPECT_EQ(IniReadText(ini, "Inna", "f", ""), "False");
  EXPECT_EQ(ReadSetting("Inna", "f", ""), "False");
}

TEST(Ustawienia, FilesNamedInTheSharedSettingsFile) {
  FolderTestowy folder;
  const std::string ini = SettingsFileName();
  const std::string obok = FolderZeSciezki(ini);
  EXPECT_EQ(NipExceptionsFile(), obok + "wyjatki.nip");
  EXPECT_EQ(IniReadText(ini, cp("Wyjątki NIP"), "Plik", ""), obok + "wyjatki.nip");
  IniWriteText(ini, "Odsetki", "Plik", "/gdzies/odsetki.dat");
  EXPECT_EQ(InterestRatesFile(), "/gdzies/odsetki.dat");
  IniWriteText(ini, "Odsetki", "Plik", "/inne");
  EXPECT_EQ(InterestRatesFile(), "/gdzies/odsetki.dat");  // once per run

  // The help file is looked for in the suite's folder when the entry names none.
  const auto pomoc = DoSystemuPlikow(FolderPakietu()) / "Pomoc" / "qpd.hlp";
  std::filesystem::create_directories(pomoc.parent_path());
  test::ZapiszPlik(pomoc, "x");
  EXPECT_EQ(HelpFile(), ZSystemuPlikow(pomoc));
  EXPECT_EQ(IniReadText(ini, "Plik Pomocy", "Plik", ""), ZSystemuPlikow(pomoc));
}

}  // namespace
}  // namespace drogowid
