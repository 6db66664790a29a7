#include "store/Foldery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <system_error>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace fs = std::filesystem;
namespace {

std::string Srodowisko(const char* nazwa) {
  const char* w = std::getenv(nazwa);
  return w ? std::string(w) : std::string();
}

// The folder that DROGOWID_ROOT names, empty when it is not set.
std::string Korzen() {
  return Srodowisko("DROGOWID_ROOT");
}

std::string Dom() {
  return Srodowisko("HOME");
}

// A local folder (UTF-8) as a folder text with its trailing "/".
std::string JakoFolder(const fs::path& p) {
  return ZUkosnikiem(ZSystemuPlikow(p));
}

std::string UtworzonyFolder(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  return JakoFolder(p);
}

// $XDG_xxx_DIR from user-dirs.dirs, with the default the XDG tools use.
fs::path FolderXdg(const std::string& nazwa, const fs::path& domyslny) {
  std::string konfiguracja = Srodowisko("XDG_CONFIG_HOME");
  if (konfiguracja.empty() && !Dom().empty()) konfiguracja = Dom() + "/.config";
  std::ifstream plik(fs::path(konfiguracja) / "user-dirs.dirs");
  std::string linia;
  while (std::getline(plik, linia)) {
    const std::string poczatek = nazwa + "=\"";
    if (linia.rfind(poczatek, 0) != 0) continue;
    const auto koniec = linia.rfind('"');
    if (koniec <= poczatek.size()) continue;
    std::string w = linia.substr(poczatek.size(), koniec - poczatek.size());
    if (w.rfind("$HOME", 0) == 0) w = Dom() + w.substr(5);
    if (!w.empty() && w[0] == '/') return w;
  }
  return domyslny;
}

bool TylkoDoOdczytu(const std::string& folder) {
  struct statvfs s {};
  if (statvfs(DoSystemuPlikow(folder).c_str(), &s) != 0) return false;
  return (s.f_flag & ST_RDONLY) != 0;
}

std::string ZPrzecinkiem(const char* format, double liczba) {
  char bufor[64];
  std::snprintf(bufor, sizeof bufor, format, liczba);
  std::string w = bufor;
  for (auto& z : w)
    if (z == '.') z = ',';
  return w;
}

// The root's `podKorzeniem`, or the XDG base folder `zmienna` (`podDomem` in the home
// folder when it is not set).
fs::path FolderBazowy(const char* podKorzeniem, const char* zmienna, const char* podDomem) {
  const std::string korzen = Korzen();
  if (!korzen.empty()) return fs::path(korzen) / podKorzeniem;
  std::string baza = Srodowisko(zmienna);
  if (baza.empty()) baza = Dom().empty() ? std::string("/tmp") : Dom() + podDomem;
  return fs::path(baza);
}

fs::path FolderQpd(const char* podKorzeniem, const char* zmienna, const char* podDomem) {
  return FolderBazowy(podKorzeniem, zmienna, podDomem) / "QPD";
}

}  // namespace

fs::path DoSystemuPlikow(const std::string& sciezka) {
  return fs::path(Cp1250NaUtf8(sciezka));
}

std::string ZSystemuPlikow(const fs::path& sciezka) {
  const std::string utf8 = sciezka.string();
  if (auto w = Utf8NaCp1250(utf8)) return *w;
  // Character by character: what the code page cannot hold becomes '?'.
  std::string wynik;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    size_t dl = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (i + dl > utf8.size()) dl = utf8.size() - i;
    const auto znak = Utf8NaCp1250(std::string_view(utf8).substr(i, dl));
    wynik += znak ? *znak : std::string("?");
    i += dl;
  }
  return wynik;
}

std::string FolderKonfiguracji() {
  return UtworzonyFolder(FolderQpd("config", "XDG_CONFIG_HOME", "/.config"));
}

std::string FolderPakietu() {
  return JakoFolder(FolderQpd("data", "XDG_DATA_HOME", "/.local/share"));
}

std::string FolderMenuAplikacji() {
  return JakoFolder(FolderBazowy("data", "XDG_DATA_HOME", "/.local/share") / "applications");
}

std::string ProgramFolder() {
  return UtworzonyFolder(DoSystemuPlikow(FolderPakietu()) / "Drogowid");
}

std::string FolderDokumentow() {
  const std::string korzen = Korzen();
  if (!korzen.empty()) return JakoFolder(fs::path(korzen) / "Dokumenty");
  if (Dom().empty()) return "/";
  return JakoFolder(FolderXdg("XDG_DOCUMENTS_DIR", Dom()));
}

std::string FolderPulpitu() {
  const std::string korzen = Korzen();
  if (!korzen.empty()) return JakoFolder(fs::path(korzen) / "Pulpit");
  if (Dom().empty()) return "/";
  return JakoFolder(FolderXdg("XDG_DESKTOP_DIR", fs::path(Dom()) / "Desktop"));
}

std::string WybierzFolderDanych(const std::string& program, const std::string& pulpit,
                                const std::string& dokumenty, bool tylkoDoOdczytu) {
  const auto normalny = [](const std::string& f) {
    return ZUkosnikiem(ZSystemuPlikow(DoSystemuPlikow(f).lexically_normal()));
  };
  if (tylkoDoOdczytu || normalny(program) == normalny(pulpit)) return ZUkosnikiem(dokumenty);
  return ZUkosnikiem(program);
}

std::string DataFolder() {
  const std::string program = ProgramFolder();
  return WybierzFolderDanych(program, FolderPulpitu(), FolderDokumentow(), TylkoDoOdczytu(program));
}

// Both separators count: paths remembered by the suite on Windows use backslashes.
std::string FolderZeSciezki(const std::string& sciezka) {
  const auto p = sciezka.find_last_of("/\\");
  return p == std::string::npos ? std::string() : sciezka.substr(0, p + 1);
}

std::string NazwaZeSciezki(const std::string& sciezka) {
  const auto p = sciezka.find_last_of("/\\");
  return p == std::string::npos ? sciezka : sciezka.substr(p + 1);
}

std::string ZUkosnikiem(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + "/";
}

std::optional<std::string> CzytajPlikJesliJest(const std::string& sciezka) {
  if (!PlikIstnieje(sciezka)) return std::nullopt;
  try {
    return CzytajCalyPlik(DoSystemuPlikow(sciezka));
  } catch (const Wyjatek&) {
    return std::nullopt;
  }
}

bool ZapiszPlikAtomowo(const std::string& sciezka, const std::string& bajty) {
  try {
    ZapiszPlikBezpiecznie(DoSystemuPlikow(sciezka), bajty);
    return true;
  } catch (const Wyjatek&) {
    return false;
  }
}

bool KopiujPlikAtomowo(const std::string& zrodlo, const std::string& cel) {
  const fs::path z = DoSystemuPlikow(zrodlo), c = DoSystemuPlikow(cel);
  struct stat st {};
  if (::stat(z.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  try {
    ZapiszPlikBezpiecznie(c, CzytajCalyPlik(z));
  } catch (const Wyjatek&) {
    return false;
  }
  const struct timespec czasy[2] = {st.st_atim, st.st_mtim};
  return ::utimensat(AT_FDCWD, c.c_str(), czasy, 0) == 0;
}

BlokadaFolderu::BlokadaFolderu(const std::string& folder) {
  const std::string f = folder.empty() ? std::string(".") : folder;
  fd_ = ::open(DoSystemuPlikow(f).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ >= 0)
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

BlokadaFolderu::~BlokadaFolderu() {
  if (fd_ >= 0) ::close(fd_);
}

bool PlikIstnieje(const std::string& sciezka) {
  std::error_code ec;
  const auto s = fs::status(DoSystemuPlikow(sciezka), ec);
  return !ec && fs::exists(s) && !fs::is_directory(s);
}

bool FolderIstnieje(const std::string& sciezka) {
  if (sciezka.empty()) return false;
  std::error_code ec;
  return fs::is_directory(DoSystemuPlikow(sciezka), ec);
}

int64_t FileSizeOf(const std::string& sciezka) {
  struct stat st {};
  if (::stat(DoSystemuPlikow(sciezka).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

double FileTimeOf(const std::string& sciezka) {
  struct stat st {};
  if (::stat(DoSystemuPlikow(sciezka).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
  struct tm t {};
  const time_t czas = st.st_mtime;
  if (!localtime_r(&czas, &t)) return 0;
  return KodujDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday) +
         KodujCzas(t.tm_hour, t.tm_min, t.tm_sec);
}

std::string SizeText(int64_t bajty) {
  constexpr int64_t kB = 1024, MB = kB * 1024, GB = MB * 1024;
  const auto d = static_cast<double>(bajty);
  if (bajty < 0) return "-";  // no such file
  if (bajty <= kB) return std::to_string(bajty) + " B";
  if (bajty <= MB) return ZPrzecinkiem("%.2f kB", d / kB);
  if (bajty <= GB) return ZPrzecinkiem("%.2f MB", d / MB);
  return ZPrzecinkiem("%.2f GB", d / GB);
}

std::string SizeWords(int64_t bajty, bool slownie) {
  constexpr int64_t kB = 1024, MB = kB * 1024, GB = MB * 1024;
  const auto d = static_cast<double>(bajty);
  if (bajty <= kB) return std::to_string(bajty) + (slownie ? cp(" bajtów") : std::string(" B"));
  if (bajty <= MB) return ZPrzecinkiem(slownie ? cp("%.1f kilobajtów").c_str() : "%.1f kB", d / kB);
  if (bajty <= GB) return ZPrzecinkiem(slownie ? cp("%.1f megabajtów").c_str() : "%.1f MB", d / MB);
  return ZPrzecinkiem(slownie ? cp("%.1f gigabajtów").c_str() : "%.1f GB", d / GB);
}

std::string DescribeFile(const std::string& sciezka) {
  return "plik " + sciezka + "\r\nzajmuje " + SizeText(FileSizeOf(sciezka)) +
         "\r\nostatnio zapisany: " +
         FormatujDate("dddd, d mmmmm yyyy h:mm:ss", FileTimeOf(sciezka));
}

}  // namespace drogowid
