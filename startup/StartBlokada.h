#pragma once
// The mark a running copy of the program leaves, so that a second copy can warn. Each
// copy keeps one entry file under an exclusive lock for as long as it runs: an entry
// whose lock nobody holds was left by a copy that crashed.

#include <filesystem>
#include <string>

#include "store/ProgramyPakietu.h"

namespace drogowid {

class BlokadaKopii {
 public:
  // `folder` holds the entries; `program` is the full path of the executable, the
  // copies of one executable see each other only.
  BlokadaKopii(std::filesystem::path folder, std::string program);
  // Without Zwolnij the entry stays behind, as after a crash.
  ~BlokadaKopii();
  BlokadaKopii(const BlokadaKopii&) = delete;
  BlokadaKopii& operator=(const BlokadaKopii&) = delete;

  struct Stan {
    int uruchomione = 0;  // copies that run now
    int porzucone = 0;    // entries of copies that ended without removing theirs
  };
  Stan Sprawdz() const;

  // Takes this copy's entry and removes the entries of crashed copies.
  void Zajmij();
  // Removes this copy's entry (normal shutdown).
  void Zwolnij();

 private:
  std::filesystem::path folder_;
  std::string program_;
  PlikBlokady wpis_;
};

}  // namespace drogowid
