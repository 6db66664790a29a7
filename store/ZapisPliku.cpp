#include "store/ZapisPliku.h"

#include "store/CzytaniePliku.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/BlokadaZapisu.h"
#include "store/Foldery.h"

namespace drogowid {
namespace {

OpakowanieUjscia& Opakowanie() {
  static OpakowanieUjscia o;
  return o;
}

// The reasons a user can act on, in Polish; the system's text for the rest.
std::string Powod(int e) {
  switch (e) {
    case ENOSPC:
    case EDQUOT:
      return cp("brak miejsca na dysku");
    case EROFS:
      return cp("dysk lub folder tylko do odczytu");
    case EACCES:
    case EPERM:
      return cp("brak uprawnień do zapisu");
    case ENOENT:
      return cp("nie ma takiego pliku lub folderu");
    default:
      return Utf8NaCp1250(std::strerror(e)).value_or(std::to_string(e));
  }
}

[[noreturn]] void BladSystemu(const std::string& co, const std::filesystem::path& sciezka) {
  const int e = errno;
  throw BladPliku(co + " " + ZSystemuPlikow(sciezka) + ": " + Powod(e));
}

class UjsciePliku final : public Ujscie {
 public:
  // `sciezka` is the file the user knows (the target), named in the messages.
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
      zapisano_ += static_cast<size_t>(w);
    }
#ifdef __linux__
    // The disk starts on what is written while the rest is still being made, so that the
    // flush at the end waits only for the last pieces. Only a hint: errors come with fsync.
    ::sync_file_range(fd_, static_cast<off_t>(wyslano_), static_cast<off_t>(zapisano_ - wyslano_),
                      SYNC_FILE_RANGE_WRITE);
    wyslano_ = zapisano_;
#endif
  }
  void Zakoncz() override {
    if (::fsync(fd_) != 0) BladSystemu(cp("Błąd zapisu pliku"), sciezka_);
  }

 private:
  int fd_;
  std::filesystem::path sciezka_;
  size_t zapisano_ = 0;  // bytes written
  size_t wyslano_ = 0;   // of them, handed to the disk
};

}  // namespace

void UstawOpakowanieUjscia(OpakowanieUjscia opakowanie) {
  Opakowanie() = std::move(opakowanie);
}

PlikDoOdczytu::PlikDoOdczytu(const std::filesystem::path& sciezka) : sciezka_(sciezka) {
  fd_ = ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) BladSystemu(cp("Nie mogę odczytać pliku"), sciezka);
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) pozostalo_ = static_cast<size_t>(st.st_size);
}

PlikDoOdczytu::~PlikDoOdczytu() {
  if (fd_ >= 0) ::close(fd_);
}

size_t PlikDoOdczytu::Czytaj(char* cel, size_t n) {
  // The file is read as it was when opened: what it grows by later is left out.
  n = std::min(n, pozostalo_);
  if (n == 0) return 0;
  for (;;) {
    const ssize_t r = ::read(fd_, cel, n);
    if (r < 0) {
      if (errno == EINTR) continue;
      BladSystemu(cp("Nie mogę odczytać pliku"), sciezka_);
    }
    const auto ile = static_cast<size_t>(r);
    // A file that shrinks meanwhile ends early.
    pozostalo_ = ile == 0 ? 0 : pozostalo_ - ile;
    return ile;
  }
}

namespace {

// Reads `fd` to its end, at most `maks` bytes (more raises Wyjatek); closes it.
std::string CzytajDeskryptor(int fd, const std::filesystem::path& sciezka, size_t oczekiwany,
                             size_t maks) {
  // Read straight into the result; a file that grows meanwhile is read on to its end.
  std::string bajty(std::min(oczekiwany, maks) + 1, '\0');
  size_t przeczytano = 0;
  for (;;) {
    if (przeczytano == bajty.size()) {
      if (przeczytano > maks) {
        ::close(fd);
        throw BladPliku(cp("Plik ") + ZSystemuPlikow(sciezka) + cp(" jest większy niż ") +
                        SizeText(static_cast<int64_t>(maks)) + ".");
      }
      bajty.resize(std::min(bajty.size() * 2 + 65536, maks + 1));
    }
    const ssize_t r = ::read(fd, bajty.data() + przeczytano, bajty.size() - przeczytano);
    if (r < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      errno = e;
      BladSystemu(cp("Nie mogę odczytać pliku"), sciezka);
    }
    if (r == 0) break;
    przeczytano += static_cast<size_t>(r);
  }
  ::close(fd);
  bajty.resize(przeczytano);
  return bajty;
}

}  // namespace

std::string CzytajCalyPlik(const std::filesystem::path& sciezka) {
  const int fd = ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) BladSystemu(cp("Nie mogę odczytać pliku"), sciezka);
  struct stat st {};
  size_t oczekiwany = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) oczekiwany = static_cast<size_t>(st.st_size);
  return CzytajDeskryptor(fd, sciezka, oczekiwany, SIZE_MAX - 1);
}

std::string CzytajZwyklyPlik(const std::filesystem::path& sciezka, size_t maks) {
  // Non-blocking, so that opening a FIFO never waits for a writer.
  const int fd = ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) BladSystemu(cp("Nie mogę odczytać pliku"), sciezka);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw BladPliku(cp("Plik ") + ZSystemuPlikow(sciezka) + cp(" nie jest zwykłym plikiem."));
  }
  if (static_cast<uint64_t>(st.st_size) > maks) {
    ::close(fd);
    throw BladPliku(cp("Plik ") + ZSystemuPlikow(sciezka) + cp(" jest większy niż ") +
                    SizeText(static_cast<int64_t>(maks)) + ".");
  }
  return CzytajDeskryptor(fd, sciezka, static_cast<size_t>(st.st_size), maks);
}

PlikTymczasowy::PlikTymczasowy(const std::filesystem::path& cel) : cel_(cel) {
  const std::filesystem::path folder = cel.has_parent_path() ? cel.parent_path() : ".";
  sciezka_ = (folder / ("." + cel.filename().string() + kZnacznikTymczasowego + "XXXXXX")).string();
  fd_ = ::mkstemp(sciezka_.data());
  if (fd_ < 0) {
    sciezka_.clear();
    BladSystemu(cp("Nie mogę zapisać pliku"), cel);
  }
  // Held while this copy writes: the start-up clean-up leaves a held file alone.
  ::flock(fd_, LOCK_EX | LOCK_NB);
  ujscie_ = std::make_unique<UjsciePliku>(fd_, cel);
  if (Opakowanie()) ujscie_ = Opakowanie()(std::move(ujscie_));
}

PlikTymczasowy::~PlikTymczasowy() {
  if (fd_ >= 0) ::close(fd_);
  if (!sciezka_.empty()) ::unlink(sciezka_.c_str());
}

void PlikTymczasowy::Zatwierdz() {
  SprawdzZapisTabeli(cel_);
  ujscie_->Zakoncz();
  // The new file keeps the permissions the old one has now.
  struct stat st {};
  mode_t tryb;
  if (::stat(cel_.c_str(), &st) == 0) {
    tryb = st.st_mode & 07777;
  } else {
    const mode_t maska = ::umask(0);
    ::umask(maska);
    tryb = 0666 & ~maska;
  }
  ::fchmod(fd_, tryb);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) BladSystemu(cp("Błąd zapisu pliku"), cel_);
  if (::rename(sciezka_.c_str(), cel_.c_str()) != 0)
    BladSystemu(cp("Nie mogę zastąpić pliku"), cel_);
  sciezka_.clear();
  // The rename itself reaches the disk only with the folder.
  const std::filesystem::path folder = cel_.has_parent_path() ? cel_.parent_path() : ".";
  const int fdFolderu = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdFolderu >= 0) {
    ::fsync(fdFolderu);
    ::close(fdFolderu);
  }
}

bool JestPlikiemTymczasowym(std::string_view nazwa) {
  const std::string_view znacznik = kZnacznikTymczasowego;
  if (nazwa.size() < 2 + znacznik.size() + 6 || nazwa[0] != '.') return false;
  const size_t z = nazwa.size() - 6 - znacznik.size();
  if (nazwa.substr(z, znacznik.size()) != znacznik) return false;
  for (char c : nazwa.substr(nazwa.size() - 6))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

void ZapiszPlikBezpiecznie(const std::filesystem::path& cel, std::string_view bajty) {
  PlikTymczasowy plik(cel);
  plik.Zapis().Zapisz(bajty.data(), bajty.size());
  plik.Zatwierdz();
}

}  // namespace drogowid
