#include "store/BlokadaZapisu.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "store/TozsamoscProcesu.h"

namespace drogowid {
namespace {

using Zegar = std::chrono::steady_clock;

// A takeover mark older than this was left by a process that died while taking over.
constexpr double kWaznoscPrzejecia = 10;

double Sekundy(Zegar::duration d) {
  return std::chrono::duration<double>(d).count();
}

double SekundyTeraz() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double CzasZmiany(const struct stat& st) {
  return static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
}

std::string Tresc(const OpisBlokady& o) {
  std::ostringstream s;
  s << "komputer=" << o.komputer << "\nproces=" << o.proces << "\nstart=" << o.startProcesu
    << "\nczas=" << o.czas << "\nznacznik=" << o.znacznik << "\n";
  return s.str();
}

// Up to 4 KB of a lock file; empty when it is gone.
std::string CzytajMalyPlik(const std::filesystem::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string t(4096, '\0');
  ssize_t r;
  do {
    r = ::read(fd, t.data(), t.size());
  } while (r < 0 && errno == EINTR);
  ::close(fd);
  t.resize(r > 0 ? static_cast<size_t>(r) : 0);
  return t;
}

bool ZapiszCaly(int fd, const std::string& t) {
  size_t zapisano = 0;
  while (zapisano < t.size()) {
    const ssize_t w = ::write(fd, t.data() + zapisano, t.size() - zapisano);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    zapisano += static_cast<size_t>(w);
  }
  return true;
}

std::string LosowyZnacznik() {
  static std::mt19937_64 los{std::random_device{}() ^
                             static_cast<uint64_t>(Zegar::now().time_since_epoch().count())};
  return std::to_string(los());
}

// A lock of this computer is stale only when its process is gone (or its id now belongs
// to another process); a lock of another computer when it was not refreshed for the bound.
bool Nieaktualna(const std::string& tresc, const struct stat& st, double bezZmian) {
  OpisBlokady o;
  if (CzytajOpisBlokady(tresc, o) && o.komputer == NazwaKomputera()) {
    if (o.proces == ::getpid()) return true;  // left by this process: it holds none now
    if (o.proces <= 0) return true;
    if (::kill(static_cast<pid_t>(o.proces), 0) != 0 && errno == ESRCH) return true;
    const int64_t start = StartProcesuLubZero(o.proces);
    return start != 0 && o.startProcesu != 0 && start != o.startProcesu;
  }
  return SekundyTeraz() - CzasZmiany(st) > kWaznoscBlokady || bezZmian > kWaznoscBlokady;
}

// Removes a stale lock, provided it still says `widziana`. Takers of one stale lock
// go one at a time through a takeover mark, so that none removes a lock another has
// just taken.
void ZdejmijNieaktualna(const std::filesystem::path& blokada, const std::string& widziana) {
  std::filesystem::path znak = blokada;
  znak += ".przejecie";
  const int fd = ::open(znak.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) {
    struct stat st {};
    if (errno == EEXIST && ::stat(znak.c_str(), &st) == 0 &&
        SekundyTeraz() - CzasZmiany(st) > kWaznoscPrzejecia)
      ::unlink(znak.c_str());
    return;
  }
  ::close(fd);
  if (CzytajMalyPlik(blokada) == widziana) ::unlink(blokada.c_str());
  ::unlink(znak.c_str());
}

}  // namespace

std::filesystem::path PlikBlokady(const std::filesystem::path& plikDanych) {
  std::filesystem::path p = plikDanych;
  p += ".blokada";
  return p;
}

bool CzytajOpisBlokady(const std::string& tresc, OpisBlokady& opis) {
  std::istringstream s(tresc);
  std::string linia;
  int pola = 0;
  while (std::getline(s, linia)) {
    const size_t rowna = linia.find('=');
    if (rowna == std::string::npos) continue;
    const std::string klucz = linia.substr(0, rowna), wartosc = linia.substr(rowna + 1);
    try {
      if (klucz == "komputer") {
        opis.komputer = wartosc;
      } else if (klucz == "proces") {
        opis.proces = std::stoll(wartosc);
      } else if (klucz == "start") {
        opis.startProcesu = std::stoll(wartosc);
      } else if (klucz == "czas") {
        opis.czas = std::stoll(wartosc);
      } else if (klucz == "znacznik") {
        opis.znacznik = wartosc;
      } else {
        continue;
      }
    } catch (const std::exception&) {
      return false;
    }
    ++pola;
  }
  return pola == 5;
}

const std::string& NazwaKomputera() {
  static const std::string nazwa = [] {
    char b[256] = {};
    if (::gethostname(b, sizeof b - 1) != 0) return std::string("?");
    return std::string(b);
  }();
  return nazwa;
}

int64_t StartProcesuLubZero(int64_t proces) {
  return static_cast<int64_t>(StartProcesu(static_cast<long>(proces)).value_or(0));
}

BlokadaZapisu::BlokadaZapisu(const std::filesystem::path& plikDanych)
    : plik_(PlikBlokady(plikDanych)) {
  opis_.komputer = NazwaKomputera();
  opis_.proces = ::getpid();
  opis_.startProcesu = StartProcesuLubZero(opis_.proces);
  opis_.znacznik = LosowyZnacznik();

  const auto poczatek = Zegar::now();
  auto bezZmianOd = poczatek;
  std::string widziana;
  double widzianyCzas = -1;
  bool pokazano = false;
  std::minstd_rand los{static_cast<unsigned>(opis_.proces)};
  for (;;) {
    opis_.czas = static_cast<int64_t>(SekundyTeraz());
    tresc_ = Tresc(opis_);
    if (SprobujUtworzyc()) break;
    struct stat st {};
    if (::stat(plik_.c_str(), &st) == 0) {
      const std::string tresc = CzytajMalyPlik(plik_);
      if (tresc != widziana || CzasZmiany(st) != widzianyCzas) {
        widziana = tresc;
        widzianyCzas = CzasZmiany(st);
        bezZmianOd = Zegar::now();
      }
      if (Nieaktualna(tresc, st, Sekundy(Zegar::now() - bezZmianOd))) {
        ZdejmijNieaktualna(plik_, tresc);
        continue;
      }
      const double czekam = Sekundy(Zegar::now() - poczatek);
      if (czekam > 0.3) {
        OpisBlokady kto;
        std::string tekst = cp("Inny program zapisuje teraz plik ") + ZSystemuPlikow(plikDanych);
        if (CzytajOpisBlokady(tresc, kto))
          tekst += " (komputer " + kto.komputer + ", proces " + std::to_string(kto.proces) + ")";
        tekst += cp(". Czekam, aż skończy...");
        pokazano = true;
        if (!Uzytkownik().Czekanie(tekst, czekam)) {
          Uzytkownik().KoniecCzekania();
          throw Wyjatek(cp("Zapis anulowany: plik ") + ZSystemuPlikow(plikDanych) +
                        cp(" jest zablokowany przez inny program."));
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10 + los() % 20));
  }
  if (pokazano) Uzytkownik().KoniecCzekania();
  odswiezanie_ = std::thread([this] { Odswiezaj(); });
}

bool BlokadaZapisu::SprobujUtworzyc() {
  // The content is written first and linked under the lock's name in one step, so no
  // one ever sees a lock without its holder.
  std::string tymczasowy = plik_.parent_path() / ("." + plik_.filename().string() + ".XXXXXX");
  if (plik_.parent_path().empty()) tymczasowy = "." + plik_.filename().string() + ".XXXXXX";
  const int fd = ::mkstemp(tymczasowy.data());
  if (fd < 0)
    throw Wyjatek(cp("Nie mogę utworzyć blokady pliku ") + ZSystemuPlikow(plik_) + ": " +
                  Utf8NaCp1250(std::strerror(errno)).value_or(""));
  const bool zapisany = ZapiszCaly(fd, tresc_);
  ::close(fd);
  if (!zapisany) {
    ::unlink(tymczasowy.c_str());
    throw Wyjatek(cp("Nie mogę zapisać blokady pliku ") + ZSystemuPlikow(plik_));
  }
  int wynik = ::link(tymczasowy.c_str(), plik_.c_str());
  const int blad = errno;
  ::unlink(tymczasowy.c_str());
  if (wynik != 0 && blad != EEXIST) {
    // A file system without hard links: created exclusively, then written.
    const int f = ::open(plik_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (f < 0) {
      if (errno == EEXIST) return false;
      throw Wyjatek(cp("Nie mogę utworzyć blokady pliku ") + ZSystemuPlikow(plik_));
    }
    ZapiszCaly(f, tresc_);
    ::close(f);
    wynik = 0;
  }
  if (wynik != 0) return false;
  fd_ = ::open(plik_.c_str(), O_RDWR | O_CLOEXEC);
  return true;
}

void BlokadaZapisu::Odswiezaj() {
  std::unique_lock<std::mutex> l(mutex_);
  while (!budzik_.wait_for(l, std::chrono::duration<double>(kOdswiezanieBlokady),
                           [this] { return koniec_; })) {
    if (fd_ >= 0) ::futimens(fd_, nullptr);
  }
}

BlokadaZapisu::~BlokadaZapisu() {
  {
    std::lock_guard<std::mutex> l(mutex_);
    koniec_ = true;
  }
  budzik_.notify_all();
  if (odswiezanie_.joinable()) odswiezanie_.join();
  if (fd_ >= 0) ::close(fd_);
  // A lock taken over meanwhile (this one was judged stale) is the new holder's.
  if (CzytajMalyPlik(plik_) == tresc_) ::unlink(plik_.c_str());
}

}  // namespace drogowid
