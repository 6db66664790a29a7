#pragma once
// The mark a running copy of the program leaves, so that a second copy can warn. Each
// copy keeps one entry file under an exclusive lock for as long as it runs, naming its
// executable and the process (host, boot, pid, start time). An entry of a process that
// is gone (killed, crashed, the machine restarted) is stale: it is removed without a
// word, and only a copy that really runs brings up the question.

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

  // Takes this copy's entry and removes the stale entries.
  void Zajmij();
  // Removes this copy's entry (normal shutdown).
  void Zwolnij();

  // What an entry holds: the executable's path on the first line, then the process.
  static std::string TrescWpisu(const std::string& program);
  // Whether the copy that wrote an entry still runs: on this host its process decides
  // (the lock only where the entry names no process, or one of another host).
  static bool WpisZywy(const WpisBlokady& wpis);
  // The executable an entry names.
  static std::string ProgramWpisu(const std::string& tresc);

 private:
  std::filesystem::path folder_;
  std::string program_;
  PlikBlokady wpis_;
};

}  // namespace drogowid
