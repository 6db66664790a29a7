#include "maintenance/MalaKopia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "store/Ustawienia.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;
using test::CzytajPlik;
using test::FolderTestowy;
using test::SkryptowanaInterakcja;
using test::ZapiszPlik;
using test::ZegarTestowy;

class MalaKopia : public ::testing::Test {
 protected:
  FolderTestowy folder;
  ZegarTestowy zegar{KodujDate(2005, 3, 17) + 0.5};
  SkryptowanaInterakcja uzytkownik;
  std::string plik = ZSystemuPlikow(folder.Sciezka()) + cp("/Stałe trasy.dat");

  void SetUp() override { OpcjeKopii() = {}; }
  void TearDown() override { OpcjeKopii() = {}; }

  // Sets a file's modification time `dni` days before the test's today.
  void Postarz(const fs::path& p, int dni) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(24 * dni + 1));
  }
  std::vector<std::string> Pliki() {
    std::vector<std::string> w;
    for (const auto& e : fs::directory_iterator(folder.Sciezka()))
      if (e.is_regular_file()) w.push_back(ZSystemuPlikow(e.path().filename()));
    std::sort(w.begin(), w.end());
    return w;
  }
};

TEST_F(MalaKopia, NameChangesWithTheWeekSlot) {
  EXPECT_EQ(NazwaMalejKopii("/d/Samochody.dat", KodujDate(2005, 3, 17)),
            "/d/Kopia 523 Samochody.dat");
  EXPECT_EQ(NazwaMalejKopii("Samochody.dat", KodujDate(2010, 12, 6)), "Kopia 1084 Samochody.dat");
  EXPECT_EQ(NazwaMalejKopii("Samochody.dat", KodujDate(2010, 12, 7)), "Kopia 1085 Samochody.dat");
}

TEST_F(MalaKopia, TwoSavesInOneSlotLeaveTheFileAsBeforeTheSecond) {
  ZapiszPlik(DoSystemuPlikow(plik), "pierwszy");
  MakeSmallBackup(plik);
  ZapiszPlik(DoSystemuPlikow(plik), "drugi");
  MakeSmallBackup(plik);
  const std::string kopia = ZSystemuPlikow(folder.Sciezka()) + cp("/Kopia 523 Stałe trasy.dat");
  EXPECT_EQ(CzytajPlik(DoSystemuPlikow(kopia)), "drugi");
  EXPECT_EQ(Pliki().size(), 2u);

  zegar.Ustaw(KodujDate(2005, 3, 21));  // next slot
  MakeSmallBackup(plik);
  EXPECT_EQ(Pliki().size(), 3u);
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());
}

TEST_F(MalaKopia, NothingWhenOffOrTheFileIsMissing) {
  MakeSmallBackup(plik);
  EXPECT_TRUE(Pliki().empty());
  ZapiszPlik(DoSystemuPlikow(plik), "x");
  OpcjeKopii().wykonujMale = false;
  MakeSmallBackup(plik);
  EXPECT_EQ(Pliki().size(), 1u);
}

TEST_F(MalaKopia, OldCopiesAreDeletedWhenAsked) {
  // File times are real, so today is the real today here.
  const time_t t = std::time(nullptr);
  struct tm lok {};
  localtime_r(&t, &lok);
  zegar.Ustaw(KodujDate(lok.tm_year + 1900, lok.tm_mon + 1, lok.tm_mday) + 0.5);
  OpcjeKopii().kasujMaleAutomatycznie = true;
  OpcjeKopii().kasujMalePoDniach = 21;

  const auto f = [&](const char* nazwa) { return folder.Sciezka() / nazwa; };
  struct Plik {
    const char* nazwa;
    int dni;
    bool zostaje;
  } pliki[] = {
      {"Kopia 523 Stałe trasy.dat", 30, false},   {"kopia 99 STAŁE TRASY.DAT", 22, false},
      {"Kopia 1 Stałe trasy.dat", 5, true},       {"Kopia Stałe trasy.dat", 30, true},
      {"Inna Kopia 1 Stałe trasy.dat", 30, true}, {"Kopia 1 Stałe trasy.dat.bak", 30, true},
  };
  for (const auto& p : pliki) {
    ZapiszPlik(f(p.nazwa), std::string(3000, 'k'));
    Postarz(f(p.nazwa), p.dni);
  }
  // The data file is old too; its new copy keeps its time but is not deleted.
  ZapiszPlik(DoSystemuPlikow(plik), "dane");
  Postarz(DoSystemuPlikow(plik), 40);

  MakeSmallBackup(plik);
  for (const auto& p : pliki) EXPECT_EQ(fs::exists(f(p.nazwa)), p.zostaje) << p.nazwa;
  EXPECT_EQ(CzytajPlik(DoSystemuPlikow(NazwaMalejKopii(plik, Dzis()))), "dane");
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
  const std::string& tresc = uzytkownik.pokazaneKomunikaty[0].tresc;
  EXPECT_NE(tresc.find(cp("Usunąłem stare, niepotrzebne kopie zapasowe.")), std::string::npos);
  EXPECT_NE(tresc.find(cp("Liczba usuniętych plików: 2")), std::string::npos);
  EXPECT_NE(tresc.find(cp("Zaoszczędziłem ogółem: 6 kB")), std::string::npos);
}

TEST_F(MalaKopia, OptionsAreReadFromTheirSettingsSection) {
  WczytajOpcjeKopii();
  EXPECT_TRUE(OpcjeKopii().wykonujMale);
  EXPECT_FALSE(OpcjeKopii().kasujMaleAutomatycznie);
  EXPECT_EQ(OpcjeKopii().kasujMalePoDniach, 21);
  EXPECT_EQ(OpcjeKopii().duzeCoDni, 14);

  const std::string s = "Kopie zapasowe";
  WriteSetting(s, cp("Wykonuj małe kopie"), "nie");
  WriteSetting(s, cp("Kasuj małe kopie automatycznie"), "Prawda");
  WriteSetting(s, cp("Kasuj małe kopie po dniach"), "7");
  WriteSetting(s, cp("Duże kopie co dni"), "co tydzień");
  WczytajOpcjeKopii();
  EXPECT_FALSE(OpcjeKopii().wykonujMale);
  EXPECT_TRUE(OpcjeKopii().kasujMaleAutomatycznie);
  EXPECT_EQ(OpcjeKopii().kasujMalePoDniach, 7);
  EXPECT_EQ(OpcjeKopii().duzeCoDni, 14);

  OpcjeKopii().kasujDuzeZapytaj = false;
  ZapiszOpcjeKopii();
  EXPECT_EQ(ReadSetting(s, cp("Kasuj duże kopie zapytaj"), ""), "NIE");
  EXPECT_EQ(ReadSetting(s, cp("Kasuj małe kopie automatycznie"), ""), "TAK");
}

}  // namespace
}  // namespace drogowid
