#pragma once
// Running programs of the suite. Each running program holds a lock file in one shared
// folder (the configuration folder's "uruchomione/"), locked for its lifetime; the lock
// of a program that crashed is free again, so it is not counted (and is cleared away).

#include <filesystem>
#include <string>
#include <vector>

namespace drogowid {

// A file held under an exclusive lock while its owner runs: "<pid>-<random>.lock" in a
// folder, locked before it gets that name. When the owner dies the lock is free again.
class PlikBlokady {
 public:
  PlikBlokady() = default;
  ~PlikBlokady() { Zwolnij(); }
  PlikBlokady(const PlikBlokady&) = delete;
  PlikBlokady& operator=(const PlikBlokady&) = delete;
  // Creates the folder when missing; false when the file could not be made and locked.
  bool Zajmij(const std::filesystem::path& folder, const std::string& tresc);
  // Removes the file (normal end).
  void Zwolnij();
  // Lets go of the lock and leaves the file, as an owner that crashed would.
  void Porzuc();
  bool Aktywny() const { return fd_ >= 0; }
  const std::filesystem::path& Sciezka() const { return sciezka_; }

 private:
  int fd_ = -1;
  std::filesystem::path sciezka_;
};

struct WpisBlokady {
  std::filesystem::path sciezka;
  std::string tresc;    // the first 16 kB
  bool zajety = false;  // its owner still runs
};
// Every "*.lock" file of the folder.
std::vector<WpisBlokady> WpisyBlokad(const std::filesystem::path& folder);

// What a program says about itself (its version information). Windows-1250.
struct OpisProgramu {
  std::string produkt;
  std::string firma;
  std::string wersja;
  std::string plik;  // full path of the executable (path text)
};

// Holds the running program's lock file while it lives.
class ZgloszenieProgramu {
 public:
  explicit ZgloszenieProgramu(const OpisProgramu& opis);
  ZgloszenieProgramu(const ZgloszenieProgramu&) = delete;
  ZgloszenieProgramu& operator=(const ZgloszenieProgramu&) = delete;
  bool Aktywne() const { return blokada_.Aktywny(); }

 private:
  class PlikBlokady blokada_;  // the class, not the lock file function of BlokadaZapisu.h
};

// Announces this program for the rest of the run (start-up calls it once); `opis.plik`
// empty means this process's executable.
void ZglosTenProgram(const OpisProgramu& opis);

// This program's executable as a path text.
std::string WlasnyProgram();

// The suite's installer ("instaluj.exe") or its menu launcher ("qpdmenu"), with or
// without ".exe", by file name ignoring case: neither is counted nor checks the others.
bool InstalatorLubMenu(const std::string& plik);

// Other running programs of the suite: company contains "qpd", not this program's own
// executable, neither the menu launcher nor the installer.
std::vector<OpisProgramu> InneProgramyPakietu();

// True when others run and the user was not asked or declined; with `zatrzymaj`, a
// declined warning ends the process at once.
bool OtherSuiteProgramsRunning(bool zatrzymaj, bool ostrzez);

}  // namespace drogowid
