#pragma once
// Running programs of the suite. Each running program holds a lock file in one shared
// folder (the configuration folder's "uruchomione/"), locked for its lifetime; the lock
// of a program that crashed is free again, so it is not counted (and is cleared away).

#include <string>
#include <vector>

namespace drogowid {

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
  ~ZgloszenieProgramu();
  ZgloszenieProgramu(const ZgloszenieProgramu&) = delete;
  ZgloszenieProgramu& operator=(const ZgloszenieProgramu&) = delete;
  bool Aktywne() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string sciezka_;
};

// Announces this program for the rest of the run (start-up calls it once); `opis.plik`
// empty means this process's executable.
void ZglosTenProgram(const OpisProgramu& opis);

// This program's executable as a path text.
std::string WlasnyProgram();

// Other running programs of the suite: company contains "qpd", not this program's own
// executable, neither the menu launcher nor the installer.
std::vector<OpisProgramu> InneProgramyPakietu();

// True when others run and the user was not asked or declined; with `zatrzymaj`, a
// declined warning ends the process at once.
bool OtherSuiteProgramsRunning(bool zatrzymaj, bool ostrzez);

}  // namespace drogowid
