#include "store/ZapisPliku.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/Kodowanie.h"
#include "app/Wyjatek.h"
#include "store/Foldery.h"

namespace drogowid {
namespace {

OpakowanieUjscia& Opakowanie() {
  static OpakowanieUjscia o;
  return o;
}

[[noreturn]] void BladSystemu(const std::string& co, const std::filesystem::path& sciezka) {
  const int e = errno;
  throw Wyjatek(co + " " + ZSystemuPlikow(sciezka) + ": " +
                Utf8NaCp1250(std::strerror(e)).value_or(std::to_string(e)));
}

class UjsciePliku final : public Ujscie {
 public:
  UjsciePliku(int fd, std::filesystem::path sciezka) : fd_(fd), sciezka_(std::move(sciezka)) {}
  void Zapisz(const char* bajty, size_t n) override {
    while (n > 0) {
      const ssize_t w = ::write(fd_, bajty, n);
      if (w < 0) {
        if (errno == EINTR) continue;
        BladSystemu(cp("Błąd zapisu pliku"), sciezka_);
      }
      bajty += w;
      n -= static_cast<size_t>(w);
    }
  }
  void Zakoncz() override {
    if (::fsync(fd_) != 0) BladSystemu(cp("Błąd zapisu pliku"), sciezka_);
  }

 private:
  int fd_;
  std::filesystem::path sciezka_;
};

// Closes and, unless kept, removes the temporary file.
struct PlikTymczasowy {
  int fd = -1;
  std::string sciezka;
  bool zachowaj = false;
  ~PlikTymczasowy() {
    if (fd >= 0) ::close(fd);
    if (!zachowaj && !sciezka.empty()) ::unlink(sciezka.c_str());
  }
};

}  // namespace

void UstawOpakowanieUjscia(OpakowanieUjscia opakowanie) {
  Opakowanie() = std::move(opakowanie);
}

std::string CzytajCalyPlik(const std::filesystem::path& sciezka) {
  const int fd = ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) BladSystemu(cp("Nie mogę odczytać pliku"), sciezka);
  std::string bajty;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) bajty.reserve(static_cast<size_t>(st.st_size));
  char bufor[1 << 16];
  for (;;) {
    const ssize_t r = ::read(fd, bufor, sizeof bufor);
    if (r < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      errno = e;
      BladSystemu(cp("Nie mogę odczytać pliku"), sciezka);
    }
    if (r == 0) break;
    bajty.append(bufor, static_cast<size_t>(r));
  }
  ::close(fd);
  return bajty;
}

void ZapiszPlikBezpiecznie(const std::filesystem::path& cel, std::string_view bajty) {
  const std::filesystem::path folder = cel.has_parent_path() ? cel.parent_path() : ".";
  PlikTymczasowy tymczasowy;
  tymczasowy.sciezka = (folder / ("." + cel.filename().string() + ".XXXXXX")).string();
  tymczasowy.fd = ::mkstemp(tymczasowy.sciezka.data());
  if (tymczasowy.fd < 0) {
    tymczasowy.sciezka.clear();
    BladSystemu(cp("Nie mogę utworzyć pliku tymczasowego w folderze"), folder);
  }
  // The new file keeps the permissions of the one it replaces.
  struct stat st {};
  mode_t tryb;
  if (::stat(cel.c_str(), &st) == 0) {
    tryb = st.st_mode & 07777;
  } else {
    const mode_t maska = ::umask(0);
    ::umask(maska);
    tryb = 0666 & ~maska;
  }
  ::fchmod(tymczasowy.fd, tryb);

  std::unique_ptr<Ujscie> ujscie = std::make_unique<UjsciePliku>(tymczasowy.fd, tymczasowy.sciezka);
  if (Opakowanie()) ujscie = Opakowanie()(std::move(ujscie));
  ujscie->Zapisz(bajty.data(), bajty.size());
  ujscie->Zakoncz();
  if (::close(tymczasowy.fd) != 0) {
    tymczasowy.fd = -1;
    BladSystemu(cp("Błąd zapisu pliku"), tymczasowy.sciezka);
  }
  tymczasowy.fd = -1;
  if (::rename(tymczasowy.sciezka.c_str(), cel.c_str()) != 0)
    BladSystemu(cp("Nie mogę zastąpić pliku"), cel);
  tymczasowy.zachowaj = true;
  // The rename itself reaches the disk only with the folder.
  const int fdFolderu = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdFolderu >= 0) {
    ::fsync(fdFolderu);
    ::close(fdFolderu);
  }
}

}  // namespace drogowid
