/*
 * Tests the per-file write lock: taking a `BlokadaZapisu` on a data path writes a lock file beside
 * it, named by `PlikBlokady`, which holds host, process id, process start time and a timestamp.
 * The tests plant lock files by hand, age them with `Postarz`, and check which ones are taken over
 * at once and which are waited on. `test::SkryptowanaInterakcja` records each wait message in
 * `czekania` and cancels after `anulujPoCzekaniach` waits, so a blocked lock ends in a `Wyjatek`
 * instead of hanging. Each case gets its own `FolderTestowy`, so no lock carries over between
 * cases.
 */
#include "store/BlokadaZapisu.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/QpdList.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;

// Builds the lock text in the key=value form that `CzytajOpisBlokady` parses; `czas` and
// `znacznik` are fixed, so only host, pid and start time vary between cases.
std::string Blokada(const std::string& komputer, int64_t proces, int64_t start) {
  return "komputer=" + komputer + "\nproces=" + std::to_string(proces) +
         "\nstart=" + std::to_string(start) + "\nczas=1\nznacznik=7\n";
}

// Moves both access and modification time of `p` back by `sekund` from now; staleness is judged by
// how old the lock file looks.
void Postarz(const fs::path& p, int sekund) {
  struct timespec czasy[2];
  ::clock_gettime(CLOCK_REALTIME, &czasy[0]);
  // Slot 0 is the access time and slot 1 the modification time; both get the same past instant.
  czasy[0].tv_sec -= sekund;
  czasy[1] = czasy[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), czasy, 0), 0);
}

// The id of a process that has ended.
int64_t ZakonczonyProces() {
  // The child exits at once and the parent reaps it, so the returned pid belongs to no running
  // process when the lock is read.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

// A lock describes its holder fully and removes its own file on release.
TEST(BlokadaZapisu, TrzymaOpisIZnikaPoZwolnieniu) {
  test::FolderTestowy folder;
  const fs::path dane = folder / "Samochody.dat";
  {
    BlokadaZapisu b(dane);
    OpisBlokady o;
    // A lock that cannot be parsed fails the test here, before any field is compared.
    ASSERT_TRUE(CzytajOpisBlokady(test::CzytajPlik(PlikBlokady(dane)), o));
    EXPECT_EQ(o.komputer, NazwaKomputera());
    EXPECT_EQ(o.proces, ::getpid());
    EXPECT_EQ(o.startProcesu, StartProcesuLubZero(::getpid()));
    EXPECT_NE(o.startProcesu, 0);
    EXPECT_GT(o.czas, 0);
  }
  // Once `b` leaves scope, the destructor must delete the lock file.
  EXPECT_FALSE(fs::exists(PlikBlokady(dane)));
  // Nothing else is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Sciezka()), fs::directory_iterator()), 0);
}

// Which locks left by others are taken over at once, and which are waited for.
TEST(BlokadaZapisu, NieaktualnaPrzejetaZywaBlokuje) {
  // `wiekSekund` is how far the lock file is aged; `przejeta` says whether the constructor should
  // take it over without any wait.
  struct Przypadek {
    const char* co;
    std::string tresc;
    int wiekSekund;
    bool przejeta;
  };
  const std::vector<Przypadek> przypadki = {
      {"process gone, this host", Blokada(NazwaKomputera(), ZakonczonyProces(), 5), 0, true},
      {"pid reused by another process", Blokada(NazwaKomputera(), 1, StartProcesuLubZero(1) + 1), 0,
       true},
      {"live process, this host, however old", Blokada(NazwaKomputera(), 1, StartProcesuLubZero(1)),
       3600, false},
      {"other host, refreshed lately", Blokada("inny-komputer", 1, 1), 5, false},
      {"other host, older than the bound", Blokada("inny-komputer", 1, 1),
       static_cast<int>(kWaznoscBlokady) + 5, true},
      {"damaged lock, older than the bound", "???", static_cast<int>(kWaznoscBlokady) + 5, true},
  };
  // One cancelled wait is allowed per case, so a lock that blocks throws after exactly one
  // recorded wait message.
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    test::FolderTestowy folder;
    test::SkryptowanaInterakcja u;
    u.anulujPoCzekaniach = 1;
    const fs::path dane = folder / "Samochody.dat";
    test::ZapiszPlik(PlikBlokady(dane), p.tresc);
    // With age 0 the file keeps its present time; only the other-host and damaged cases rely on an
    // age past `kWaznoscBlokady`.
    Postarz(PlikBlokady(dane), p.wiekSekund);
    if (p.przejeta) {
      BlokadaZapisu b(dane);
      EXPECT_TRUE(u.czekania.empty());
      EXPECT_EQ(b.Opis().proces, ::getpid());
    } else {
      // For a live holder the constructor waits, the script cancels, and the cancel comes out as a
      // `Wyjatek`.
      EXPECT_THROW(BlokadaZapisu b(dane), Wyjatek);
      ASSERT_EQ(u.czekania.size(), 1u);
      EXPECT_NE(u.czekania[0].find("Czekam"), std::string::npos);
      // A cancelled wait leaves the other's lock alone.
      EXPECT_EQ(test::CzytajPlik(PlikBlokady(dane)), p.tresc);
    }
  }
}

// Release removes the lock only if it is still this process's own.
TEST(BlokadaZapisu, CudzejNieZdejmuje) {
  test::FolderTestowy folder;
  const fs::path dane = folder / "Samochody.dat";
  const std::string cudza = Blokada("inny-komputer", 1, 1);
  {
    // The file is replaced while `b` is held, so on release the destructor finds another holder's
    // description and must leave it.
    BlokadaZapisu b(dane);
    // Judged stale elsewhere and taken over meanwhile.
    test::ZapiszPlik(PlikBlokady(dane), cudza);
  }
  EXPECT_EQ(test::CzytajPlik(PlikBlokady(dane)), cudza);
}

TEST(BlokadaZapisu, ZapisBezBlokadyNiePowstaje) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja u;
  // A saving list waits twice before giving up, and both waits are recorded.
  u.anulujPoCzekaniach = 2;
  const fs::path dane = folder / "lista.dat";
  test::ZapiszPlik(PlikBlokady(dane), Blokada(NazwaKomputera(), 1, StartProcesuLubZero(1)));
  tQpdList l;
  // `SaveToFile` reports failure instead of throwing, and the reason is left for `LastStoreError`.
  EXPECT_FALSE(l.SaveToFile(dane.string(), false));
  EXPECT_EQ(u.czekania.size(), 2u);
  EXPECT_FALSE(fs::exists(dane));
  EXPECT_NE(LastStoreError().find("zablokowany"), std::string::npos);
}

// Whatever lies under the lock's name instead of a lock: never followed, never blocked on,
// never spun on; the wait names it and ends when the user gives up, and it is left as found.
TEST(BlokadaZapisu, WrogieKsztaltyBlokady) {
  struct Przypadek {
    const char* co;
    // Returning false marks a shape this system or user cannot create, such as `chattr +i` without
    // the needed rights; that case is then skipped.
    std::function<bool(const fs::path& blokada)> przygotuj;  // false: not possible here
    const char* wKomunikacie;
  };
  const std::string stara = Blokada("inny-komputer", 1, 1);
  // Writes a lock from another host and ages it past `kWaznoscBlokady`, so on its own it would be
  // taken over; the extra obstacle is what must stop the takeover.
  auto staraBlokada = [&](const fs::path& b) {
    test::ZapiszPlik(b, stara);
    Postarz(b, static_cast<int>(kWaznoscBlokady) + 5);
  };
  const std::vector<Przypadek> przypadki = {
      {"dangling symlink",
       [](const fs::path& b) { return ::symlink("/nie/ma/takiego/pliku", b.c_str()) == 0; },
       "dowiązanie symboliczne"},
      {"symlink loop", [](const fs::path& b) { return ::symlink(b.c_str(), b.c_str()) == 0; },
       "dowiązanie symboliczne"},
      {"FIFO", [](const fs::path& b) { return ::mkfifo(b.c_str(), 0644) == 0; }, "potok"},
      {"directory", [](const fs::path& b) { return fs::create_directory(b); }, "folder"},
      {"immutable stale lock",
       [&](const fs::path& b) {
         staraBlokada(b);
         // An immutable file cannot be deleted, so the stale lock can be neither removed nor
         // replaced.
         return std::system(("chattr +i '" + b.string() + "' 2>/dev/null").c_str()) == 0;
       },
       "nie da się usunąć"},
      {"stale lock beside a takeover directory",
       [&](const fs::path& b) {
         staraBlokada(b);
         fs::path znak = b;
         znak += ".przejecie";
         // A directory already standing at the takeover-marker name blocks the takeover step for
         // the stale lock.
         return fs::create_directory(znak);
       },
       "znacznika przejęcia"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    test::FolderTestowy folder;
    const fs::path dane = folder / "Samochody.dat";
    if (!p.przygotuj(PlikBlokady(dane))) {
      std::printf("pominięto (niemożliwe tutaj): %s\n", p.co);
      continue;
    }
    test::SkryptowanaInterakcja u;
    // Three cancelled waits: the error must surface after the third wait instead of retrying
    // forever.
    u.anulujPoCzekaniach = 3;
    const auto poczatek = std::chrono::steady_clock::now();
    try {
      BlokadaZapisu b(dane);
      ADD_FAILURE() << "lock taken";
    } catch (const Wyjatek& e) {
      EXPECT_NE(std::string(e.what()).find(cp(p.wKomunikacie)), std::string::npos) << e.what();
    }
    // A bound of five seconds would catch a blocking open of the FIFO or a tight retry loop.
    EXPECT_LT(std::chrono::steady_clock::now() - poczatek, std::chrono::seconds(5));
    struct stat st {};
    // `lstat` does not follow links, so it shows the odd entry itself is still present as it was
    // made.
    EXPECT_EQ(::lstat(PlikBlokady(dane).c_str(), &st), 0);
    // The immutable flag is cleared so the test folder can be removed afterwards.
    std::system(("chattr -i '" + PlikBlokady(dane).string() + "' 2>/dev/null").c_str());
    ASSERT_EQ(u.czekania.size(), 3u);
    EXPECT_NE(u.czekania[0].find(cp(p.wKomunikacie)), std::string::npos) << u.czekania[0];
  }
}

// A thread that holds a lock takes it again at once, and the lock stays until the outer one
// is released; another thread of the process still waits for it.
TEST(BlokadaZapisu, ZagniezdzonaWTymSamymWatku) {
  test::FolderTestowy folder;
  const fs::path dane = folder / "Samochody.dat";
  {
    // Locks are counted per thread: the inner lock on the same path returns at once, and its
    // release must keep the file because the outer lock still holds it.
    BlokadaZapisu zewnetrzna(dane);
    EXPECT_TRUE(TrzymamBlokade(dane));
    { BlokadaZapisu wewnetrzna(dane); }
    EXPECT_TRUE(fs::exists(PlikBlokady(dane)));
    EXPECT_TRUE(TrzymamBlokade(dane));
    bool wzieta = false;
    // A second thread is another holder; it must wait, be cancelled once and never set `wzieta`.
    std::thread inny([&] {
      test::SkryptowanaInterakcja u;
      u.anulujPoCzekaniach = 1;
      EXPECT_FALSE(TrzymamBlokade(dane));
      try {
        BlokadaZapisu b(dane);
        wzieta = true;
      } catch (const Wyjatek&) {
      }
    });
    inny.join();
    EXPECT_FALSE(wzieta);
  }
  // After the outer release, neither the thread's hold nor the file remains.
  EXPECT_FALSE(TrzymamBlokade(dane));
  EXPECT_FALSE(fs::exists(PlikBlokady(dane)));
}

}  // namespace
}  // namespace drogowid
