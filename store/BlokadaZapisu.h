#pragma once
// The short lock a data file is written under, so that programs on several computers
// sharing one folder never interleave their saves.
//
// The lock is a file beside the data file ("<name>.blokada") created exclusively with
// its content in one step, holding the host, the process (its id and start) and the time
// it was taken. While held, a thread refreshes its modification time. A lock is stale,
// and is taken over, when its process is gone (a lock of this computer) or when it was
// not refreshed for kWaznoscBlokady seconds (a lock of another computer: by its age, or
// by watching it stay unchanged that long, whatever the other computer's clock says).
//
// Whatever else may lie under the lock's name (a link, a folder, a pipe, a lock that
// cannot be removed) is never followed, opened for long or spun on: it is named in the
// wait, which the user (or the command line's bound) can give up.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace drogowid {

inline constexpr double kWaznoscBlokady = 30;     // seconds
inline constexpr double kOdswiezanieBlokady = 2;  // seconds

// What a lock file says about its holder.
struct OpisBlokady {
  std::string komputer;
  int64_t proces = 0;
  int64_t startProcesu = 0;  // the process's start in the system's ticks since boot
  int64_t czas = 0;          // taken at, seconds since 1970
  std::string znacznik;      // random, tells two locks of one holder apart
};

// "<data file>.blokada".
std::filesystem::path PlikBlokady(const std::filesystem::path& plikDanych);
// Parses a lock file's content; nothing for a damaged one.
bool CzytajOpisBlokady(const std::string& tresc, OpisBlokady& opis);
// This computer's name and this process's start (0 when unknown).
const std::string& NazwaKomputera();
int64_t StartProcesuLubZero(int64_t proces);

// Whether this thread holds the lock of `plikDanych` (every write of a table must).
bool TrzymamBlokade(const std::filesystem::path& plikDanych);
// Every file replaced through store/ZapisPliku.h passes here: a table's file (by a table
// kind's file name, or as an open table's file) written by a thread that does not hold
// its lock raises Wyjatek, so no writer can go around the locked, merging save.
void SprawdzZapisTabeli(const std::filesystem::path& cel);

class BlokadaZapisu {
 public:
  // Takes the lock of `plikDanych` (a local path). While another holder has it, waits,
  // showing the wait through Interakcja::Czekanie; a cancelled wait throws Wyjatek
  // and leaves nothing behind. A thread that holds the lock already takes it again at
  // once (the file is read, checked and saved under one lock).
  explicit BlokadaZapisu(const std::filesystem::path& plikDanych);
  // Releases the lock (removes its file).
  ~BlokadaZapisu();
  BlokadaZapisu(const BlokadaZapisu&) = delete;
  BlokadaZapisu& operator=(const BlokadaZapisu&) = delete;

  const OpisBlokady& Opis() const { return opis_; }

 private:
  bool SprobujUtworzyc();
  void Odswiezaj();

  std::filesystem::path plik_;
  std::string klucz_;
  bool zagniezdzona_ = false;
  std::string tresc_;
  OpisBlokady opis_;
  int fd_ = -1;
  std::mutex mutex_;
  std::condition_variable budzik_;
  bool koniec_ = false;
  std::thread odswiezanie_;
};

}  // namespace drogowid
