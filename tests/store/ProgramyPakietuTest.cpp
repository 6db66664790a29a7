#include "store/ProgramyPakietu.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;
using test::FolderTestowy;
using test::SkryptowanaInterakcja;

OpisProgramu Program(const char* produkt, const char* firma, const char* plik) {
  return {produkt, firma, "1.0", plik};
}

TEST(ProgramyPakietu, CountsOnlyOtherRunningProgramsOfTheSuite) {
  FolderTestowy folder;
  SkryptowanaInterakcja u;
  EXPECT_FALSE(OtherSuiteProgramsRunning(false, false));

  ZgloszenieProgramu ten(Program("Drogowid", "QPD", WlasnyProgram().c_str()));
  ZgloszenieProgramu instalator(Program("Instalator", "QPD", "/opt/qpd/Instaluj.exe"));
  ZgloszenieProgramu menu(Program("Menu", "QPD", "/opt/qpd/QPDMENU"));
  ZgloszenieProgramu obcy(Program("Obcy", "Inna firma", "/opt/x/obcy"));
  ASSERT_TRUE(ten.Aktywne() && instalator.Aktywne() && obcy.Aktywne());
  EXPECT_FALSE(OtherSuiteProgramsRunning(false, false));

  {
    ZgloszenieProgramu faktury(Program("Faktury", "Studio qpd", "/opt/qpd/faktury"));
    ZgloszenieProgramu drugaKopia(Program("Faktury", "Studio qpd", "/opt/qpd/FAKTURY"));
    const auto inne = InneProgramyPakietu();
    ASSERT_EQ(inne.size(), 1u);
    EXPECT_EQ(inne[0].produkt, "Faktury");
    EXPECT_TRUE(OtherSuiteProgramsRunning(false, false));
    EXPECT_TRUE(u.pokazaneKomunikaty.empty());
  }
  // Ended normally: its lock file is gone with it.
  EXPECT_FALSE(OtherSuiteProgramsRunning(false, false));
}

TEST(ProgramyPakietu, CrashedProgramsLockIsNotCountedAndIsCleared) {
  FolderTestowy folder;
  const auto blokady = DoSystemuPlikow(FolderKonfiguracji()) / "uruchomione";
  fs::create_directories(blokady);
  // Left behind by a program that was killed: nobody holds its lock.
  test::ZapiszPlik(blokady / "123-4.lock", "Faktury\nQPD\n1.0\n/opt/qpd/faktury\n");
  EXPECT_TRUE(InneProgramyPakietu().empty());
  EXPECT_FALSE(fs::exists(blokady / "123-4.lock"));
}

TEST(ProgramyPakietu, WarningListsTheProgramsAndOkGoesOn) {
  FolderTestowy folder;
  SkryptowanaInterakcja u;
  ZgloszenieProgramu faktury(Program("Faktury", "QPD", "/opt/qpd/faktury"));
  ZgloszenieProgramu bezNazwy(Program("", "QPD", "/opt/qpd/kasa.bin"));

  u.OdpowiedzOK();
  EXPECT_FALSE(OtherSuiteProgramsRunning(true, true));
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 1u);
  const std::string& tresc = u.pokazaneKomunikaty[0].tresc;
  EXPECT_NE(tresc.find(cp("Uwaga! Inny program Studio QPD, korzystający z tego samego zestawu "
                          "danych, jest już uruchomiony.")),
            std::string::npos);
  EXPECT_NE(tresc.find(cp("Uruchomiony program:")), std::string::npos);
  EXPECT_NE(tresc.find("Faktury (QPD) 1.0"), std::string::npos);
  EXPECT_NE(tresc.find(" (QPD) 1.0"), std::string::npos);

  u.OdpowiedzAnuluj();
  EXPECT_TRUE(OtherSuiteProgramsRunning(false, true));
}

TEST(ProgramyPakietuDeathTest, DeclinedAtStartUpEndsTheProcess) {
  FolderTestowy folder;
  ZgloszenieProgramu faktury(Program("Faktury", "QPD", "/opt/qpd/faktury"));
  EXPECT_EXIT(
      {
        SkryptowanaInterakcja u;
        u.OdpowiedzAnuluj();
        OtherSuiteProgramsRunning(true, true);
        std::exit(5);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace drogowid
