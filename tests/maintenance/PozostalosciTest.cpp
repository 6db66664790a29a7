#include "maintenance/Pozostalosci.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "app/KlasyProgramu.h"
#include "base/Kodowanie.h"
#include "maintenance/Archiwum.h"
#include "store/Foldery.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"
#include "store/RodzajeTabel.h"
#include "store/ZapisPliku.h"
#include "store/ZawartoscTabeli.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;
using test::CzytajPlik;
using test::FolderTestowy;
using test::ZapiszPlik;

// The temporary folder is one of the test's own, so that nothing else is looked at.
class Pozostalosci : public ::testing::Test {
 protected:
  FolderTestowy folder;
  std::string poprzedniTmp;
  bool mialTmp = false;

  void SetUp() override {
    if (const char* t = std::getenv("TMPDIR")) {
      mialTmp = true;
      poprzedniTmp = t;
    }
    fs::create_directories(folder / "tmp");
    setenv("TMPDIR", (folder / "tmp").c_str(), 1);
  }
  void TearDown() override {
    if (mialTmp)
      setenv("TMPDIR", poprzedniTmp.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  int Zostawione(const fs::path& f) {
    int ile = 0;
    for (const auto& w : fs::directory_iterator(f))
      ile += JestPlikiemTymczasowym(w.path().filename().string()) ||
             w.path().filename().string().starts_with(kPrefiksFolderuRoboczego);
    return ile;
  }
};

TEST_F(Pozostalosci, RemovesOnlyOwnLeftoversThatNoCopyHolds) {
  const fs::path dane = folder / "dane";
  fs::create_directories(dane);
  const std::string porzucony = std::string(".T.dat") + kZnacznikTymczasowego + "a1B2c3";
  ZapiszPlik(dane / porzucony, "resztki");
  const fs::path porzuconyFolder =
      folder / "tmp" / (std::string(kPrefiksFolderuRoboczego) + "q9W8e7");
  fs::create_directories(porzuconyFolder);
  ZapiszPlik(porzuconyFolder / "czlonek", "resztki");
  // A restore extracts beside the file it restores.
  const fs::path obokCelu = dane / (std::string(kPrefiksFolderuRoboczego) + "Zx81Yq");
  fs::create_directories(obokCelu);
  ZapiszPlik(obokCelu / "czlonek", "resztki");
  // Not ours, or not left over: kept.
  const char* obce[] = {".T.dat.a1B2c3", "T.dat", ".bashrc", ".T.dat.drogowid~a1B2c",
                        "notatki.txt"};
  for (const char* n : obce) ZapiszPlik(dane / n, "obce");
  fs::create_directories(folder / "tmp" / "drogowid-cab-za-dlugi");
  fs::create_directories(folder / "tmp" / "drogowid-test-abcdef");
  PlikTymczasowy wToku(dane / "U.dat");  // another copy writing now

  EXPECT_EQ(UsunPozostalosci({ZSystemuPlikow(dane)}), 3);
  EXPECT_FALSE(fs::exists(dane / porzucony));
  EXPECT_FALSE(fs::exists(porzuconyFolder));
  EXPECT_FALSE(fs::exists(obokCelu));
  for (const char* n : obce) EXPECT_TRUE(fs::exists(dane / n)) << n;
  EXPECT_TRUE(fs::exists(folder / "tmp" / "drogowid-cab-za-dlugi"));
  EXPECT_TRUE(fs::exists(folder / "tmp" / "drogowid-test-abcdef"));
  EXPECT_EQ(Zostawione(dane), 1);  // the file being written
}

// Restores killed at any moment: the table is always whole (the old or the new file),
// and the leftovers of the killed copies are removed at the next start.
TEST_F(Pozostalosci, KilledRestoresLeaveTheTableWholeAndTheirLeftoversGo) {
  RejestrujKlasyProgramu();
  const fs::path dane = folder / "dane";
  fs::create_directories(dane);
  // Two versions of a parties table, large enough for a restore to take a while.
  std::string wersje[2];
  for (int v = 0; v < 2; ++v) {
    tQpdGenericLIst l;
    for (int i = 0; i < 1000; ++i) {
      auto s = std::make_unique<tQpdItem>();
      s->Str[0] = "wersja " + std::to_string(v) + " strona " + std::to_string(i);
      l.Add(std::move(s));
    }
    const std::string p = ZSystemuPlikow(folder / ("v" + std::to_string(v) + ".dat"));
    ASSERT_TRUE(l.SaveToFile(p, false));
    wersje[v] = CzytajPlik(DoSystemuPlikow(p));
    fs::rename(DoSystemuPlikow(p), folder / "Kontrahenci.dat");
    UtworzArchiwum(ZSystemuPlikow(folder / ("k" + std::to_string(v) + ".qpd")),
                   {ZSystemuPlikow(folder / "Kontrahenci.dat")});
  }
  const fs::path cel = dane / "Kontrahenci.dat";
  ZapiszPlik(cel, wersje[0]);

  std::mt19937 los(12345);
  int zmiany = 0;
  std::string poprzednia = wersje[0];
  for (int proba = 0; proba < 20; ++proba) {
    // Each child starts with the version the table does not hold now.
    const int pierwsza = poprzednia == wersje[0] ? 1 : 0;
    const pid_t dziecko = fork();
    ASSERT_GE(dziecko, 0);
    if (dziecko == 0) {
      for (int i = pierwsza;; ++i) {
        try {
          WypakujCzlonek(ZSystemuPlikow(folder / ("k" + std::to_string(i % 2) + ".qpd")),
                         "Kontrahenci.dat", ZSystemuPlikow(cel),
                         [](const fs::path& p) { SprawdzPlikTabeli(tts_Kontrahenci, p); });
        } catch (...) {
          _exit(3);
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(10000 + los() % 200000));
    kill(dziecko, SIGKILL);
    int stan = 0;
    waitpid(dziecko, &stan, 0);
    ASSERT_TRUE(WIFSIGNALED(stan)) << "the restore failed on its own";
    const std::string teraz = CzytajPlik(cel);
    ASSERT_TRUE(teraz == wersje[0] || teraz == wersje[1]) << "try " << proba;
    zmiany += teraz != poprzednia;
    poprzednia = teraz;
  }
  EXPECT_GT(zmiany, 0);  // the restores did run
  UsunPozostalosci({ZSystemuPlikow(dane)});
  EXPECT_EQ(Zostawione(dane), 0);
  EXPECT_EQ(Zostawione(folder / "tmp"), 0);
}

}  // namespace
}  // namespace drogowid
