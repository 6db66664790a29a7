#include "maintenance/Pozostalosci.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>

#include "maintenance/Archiwum.h"
#include "maintenance/MalaKopia.h"
#include "maintenance/ZestawDanych.h"
#include "store/Foldery.h"
#include "store/RodzajeTabel.h"
#include "store/Ustawienia.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace fs = std::filesystem;
namespace {

bool FolderRoboczyArchiwum(std::string_view nazwa) {
  const std::string_view prefiks = kPrefiksFolderuRoboczego;
  if (nazwa.size() != prefiks.size() + 6 || nazwa.substr(0, prefiks.size()) != prefiks)
    return false;
  for (char c : nazwa.substr(prefiks.size()))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

// Takes the lock a running copy would hold; true when no copy holds it and the entry was
// removed. The entry is checked to be of the expected kind after it was opened, so a
// link put in its place is never followed.
bool UsunNiezajety(const fs::path& sciezka, bool folder) {
  const int fd =
      ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  struct stat st {};
  bool usuniety = false;
  if (::fstat(fd, &st) == 0 && (folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) &&
      st.st_uid == ::getuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    std::error_code ec;
    usuniety = folder ? fs::remove_all(sciezka, ec) > 0 : fs::remove(sciezka, ec);
  }
  ::close(fd);
  return usuniety;
}

}  // namespace

int UsunPozostalosci(const std::vector<std::string>& foldery) {
  int usuniete = 0;
  std::set<fs::path> juz;
  for (const std::string& f : foldery) {
    if (f.empty()) continue;
    const fs::path folder = DoSystemuPlikow(f);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    const fs::path kanoniczny = fs::weakly_canonical(folder, ec);
    if (ec || !juz.insert(kanoniczny).second) continue;
    for (const auto& wpis : fs::directory_iterator(folder, ec)) {
      std::error_code ecWpisu;
      if (wpis.is_symlink(ecWpisu)) continue;
      const std::string nazwa = wpis.path().filename().string();
      if (wpis.is_regular_file(ecWpisu) && JestPlikiemTymczasowym(nazwa) &&
          UsunNiezajety(wpis.path(), false))
        ++usuniete;
      else if (wpis.is_directory(ecWpisu) && FolderRoboczyArchiwum(nazwa) &&
               UsunNiezajety(wpis.path(), true))
        ++usuniete;
    }
  }
  std::error_code ec;
  const fs::path tymczasowy = fs::temp_directory_path(ec);
  if (!ec)
    for (const auto& wpis : fs::directory_iterator(tymczasowy, ec)) {
      std::error_code ecWpisu;
      if (wpis.is_symlink(ecWpisu) || !wpis.is_directory(ecWpisu)) continue;
      if (FolderRoboczyArchiwum(wpis.path().filename().string()) &&
          UsunNiezajety(wpis.path(), true))
        ++usuniete;
    }
  return usuniete;
}

int UsunPozostalosciProgramu() {
  std::vector<std::string> foldery = {ProgramFolder(), DataFolder(), FolderKonfiguracji(),
                                      FolderZeSciezki(SettingsFileName())};
  if (!OpcjeKopii().sciezkaKopii.empty()) foldery.push_back(OpcjeKopii().sciezkaKopii);
  if (!DataSetPath().empty()) foldery.push_back(FolderZeSciezki(DataSetPath()));
  for (int typ = 0; typ < LiczbaTypowTabel; ++typ)
    foldery.push_back(FolderZeSciezki(SciezkaTabeli(typ)));
  return UsunPozostalosci(foldery);
}

}  // namespace drogowid
