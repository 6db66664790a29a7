#include "app/StartBlokada.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>

namespace drogowid {
namespace {

std::string Zawartosc(const std::filesystem::path& plik) {
  std::ifstream in(plik, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return s.substr(0, 4096);
}

// True when the entry's copy still runs: its lock is held.
bool Zajety(const std::filesystem::path& plik) {
  const int fd = ::open(plik.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool zajety = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return zajety;
}

}  // namespace

BlokadaKopii::BlokadaKopii(std::filesystem::path folder, std::string program)
    : folder_(std::move(folder)), program_(std::move(program)) {}

BlokadaKopii::~BlokadaKopii() {
  if (fd_ >= 0) ::close(fd_);
}

BlokadaKopii::Stan BlokadaKopii::Sprawdz() const {
  Stan s;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_, ec), koniec; !ec && it != koniec;
       it.increment(ec)) {
    if (it->path() == wpis_ || it->path().extension() != ".lock") continue;
    if (!it->is_regular_file(ec) || Zawartosc(it->path()) != program_) continue;
    if (Zajety(it->path()))
      ++s.uruchomione;
    else
      ++s.porzucone;
  }
  return s;
}

void BlokadaKopii::Zajmij() {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  for (std::filesystem::directory_iterator it(folder_, ec), koniec; !ec && it != koniec;
       it.increment(ec)) {
    if (it->path().extension() != ".lock" || Zawartosc(it->path()) != program_) continue;
    if (!Zajety(it->path())) std::filesystem::remove(it->path(), ec);
  }
  if (fd_ >= 0) return;
  // Locked before it gets its final name, so nobody takes it for a crashed copy's.
  std::random_device los;
  const std::string nazwa = std::to_string(::getpid()) + "-" + std::to_string(los());
  const auto tymczasowy = folder_ / (nazwa + ".tmp");
  wpis_ = folder_ / (nazwa + ".lock");
  const int fd = ::open(tymczasowy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return;  // no mark: the next copy will not warn, nothing worse
  const bool ok =
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::write(fd, program_.data(), program_.size()) == static_cast<ssize_t>(program_.size()) &&
      ::rename(tymczasowy.c_str(), wpis_.c_str()) == 0;
  if (!ok) {
    ::unlink(tymczasowy.c_str());
    ::close(fd);
    return;
  }
  fd_ = fd;
}

void BlokadaKopii::Zwolnij() {
  if (fd_ < 0) return;
  std::error_code ec;
  std::filesystem::remove(wpis_, ec);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace drogowid
