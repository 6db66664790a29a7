#include "store/BlokadaZapisu.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "store/RodzajeTabel.h"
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

// Up to 4 KB of a lock file; empty when it is gone or is no regular file. Never follows
// a link nor waits on a pipe.
std::string CzytajMalyPlik(const std::filesystem::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {};
  }
  std::string t(4096, '\0');
  ssize_t r;
  do {
    r = ::read(fd, t.data(), t.size());
  } while (r < 0 && errno == EINTR);
  ::close(fd);
  t.resize(r > 0 ? static_cast<size_t>(r) : 0);
  return t;
}

std::string Powod(int blad) {
  return Utf8NaCp1250(std::strerror(blad)).value_or("?");
}

// What lies under a lock's name when it is not a lock file; empty for a regular file.
std::string Rodzaj(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISLNK(st.st_mode)) return cp("dowiązanie symboliczne");
  if (S_ISDIR(st.st_mode)) return "folder";
  if (S_ISFIFO(st.st_mode)) return cp("potok (FIFO)");
  return "plik specjalny";
}

// The locks this thread holds, by their absolute path, with how often each was taken.
std::map<std::string, int>& Trzymane() {
  thread_local std::map<std::string, int> t;
  return t;
}

// The same for the whole process (threads other than the one asking).
std::mutex& MutexProcesu() {
  static std::mutex m;
  return m;
}
std::map<std::string, int>& TrzymaneWProcesie() {
  static auto* t = new std::map<std::string, int>;
  return *t;
}
bool TrzymanaWProcesie(const std::string& klucz) {
  std::lock_guard<std::mutex> l(MutexProcesu());
  return TrzymaneWProcesie().count(klucz) != 0;
}

std::string Klucz(const std::filesystem::path& plikBlokady) {
  std::error_code ec;
  const auto p = std::filesystem::absolute(plikBlokady, ec);
  return (ec ? plikBlokady : p).lexically_normal().string();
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
bool Nieaktualna(const std::string& tresc, const struct stat& st, double bezZmian,
                 bool trzymanaTutaj) {
  OpisBlokady o;
  if (CzytajOpisBlokady(tresc, o) && o.komputer == NazwaKomputera()) {
    // Left by this process, unless another of its threads holds it now.
    if (o.proces == ::getpid()) return !trzymanaTutaj;
    if (o.proces <= 0) return true;
    if (::kill(static_cast<pid_t>(o.proces), 0) != 0 && errno == ESRCH) return true;
    const int64_t start = StartProcesuLubZero(o.proces);
    return start != 0 && o.startProcesu != 0 && start != o.startProcesu;
  }
  return SekundyTeraz() - CzasZmiany(st) > kWaznoscBlokady || bezZmian > kWaznoscBlokady;
}

// Removes a stale lock, provided it still says `widziana`. Takers of one stale lock
// go one at a time through a takeover mark, so that none removes a lock another has
// just taken. Answers what keeps the lock from being removed (empty when it was, or when
// another taker is at it).
std::string ZdejmijNieaktualna(const std::filesystem::path& blokada, const std::string& widziana) {
  std::filesystem::path znak = blokada;
  znak += ".przejecie";
  const int fd =
      ::open(znak.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    const int blad = errno;
    struct stat st {};
    if (blad != EEXIST || ::lstat(znak.c_str(), &st) != 0)
      return cp("nie mogę utworzyć znacznika przejęcia ") + ZSystemuPlikow(znak) + " (" +
             Powod(blad) + ")";
    if (const std::string r = Rodzaj(st); !r.empty())
      return cp("w miejscu znacznika przejęcia ") + ZSystemuPlikow(znak) + " jest " + r;
    if (SekundyTeraz() - CzasZmiany(st) > kWaznoscPrzejecia && ::unlink(znak.c_str()) != 0)
      return cp("nieaktualnego znacznika przejęcia ") + ZSystemuPlikow(znak) +
             cp(" nie da się usunąć (") + Powod(errno) + ")";
    return {};
  }
  ::close(fd);
  std::string przeszkoda;
  if (CzytajMalyPlik(blokada) == widziana && ::unlink(blokada.c_str()) != 0)
    przeszkoda = cp("nieaktualnej blokady nie da się usunąć (") + Powod(errno) + ")";
  ::unlink(znak.c_str());
  return przeszkoda;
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

bool TrzymamBlokade(const std::filesystem::path& plikDanych) {
  return Trzymane().count(Klucz(PlikBlokady(plikDanych))) != 0;
}

void SprawdzZapisTabeli(const std::filesystem::path& cel) {
  if (TrzymamBlokade(cel)) return;
  const std::string nazwa = ZSystemuPlikow(cel.filename());
  bool tabela = false;
  for (int t = 0; t < LiczbaTypowTabel && !tabela; ++t)
    tabela = PoprawnyTypTabeli(t) && TenSamTekst(OpisTabeli(t).plikDomyslny, nazwa);
  const std::string klucz = Klucz(cel);
  for (const auto* listy : {&OpenLists(), &LazyLists()})
    for (const tQpdList* l : *listy)
      tabela = tabela || (!l->FileName.empty() && Klucz(DoSystemuPlikow(l->FileName)) == klucz);
  if (tabela)
    throw Wyjatek(cp("Plik tabeli ") + ZSystemuPlikow(cel) +
                  cp(" zapisuje się tylko pod jego blokadą (zapis, który łączy zmiany innych "
                     "programów). Nic nie zapisano."));
}

BlokadaZapisu::BlokadaZapisu(const std::filesystem::path& plikDanych)
    : plik_(PlikBlokady(plikDanych)), klucz_(Klucz(plik_)) {
  if (auto it = Trzymane().find(klucz_); it != Trzymane().end()) {
    ++it->second;
    zagniezdzona_ = true;
    return;
  }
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
    // What is in the way: a live holder (empty) or something that is no lock of ours.
    std::string przeszkoda, tresc;
    struct stat st {};
    if (::lstat(plik_.c_str(), &st) != 0) {
      // Released meanwhile (tried again after the pause below), or not to be looked at.
      if (errno != ENOENT) przeszkoda = cp("nie mogę jej sprawdzić (") + Powod(errno) + ")";
    } else if (const std::string rodzaj = Rodzaj(st); !rodzaj.empty()) {
      przeszkoda = "jest " + rodzaj + cp(", nie plik blokady");
    } else {
      tresc = CzytajMalyPlik(plik_);
      if (tresc != widziana || CzasZmiany(st) != widzianyCzas) {
        widziana = tresc;
        widzianyCzas = CzasZmiany(st);
        bezZmianOd = Zegar::now();
      }
      if (Nieaktualna(tresc, st, Sekundy(Zegar::now() - bezZmianOd), TrzymanaWProcesie(klucz_))) {
        przeszkoda = ZdejmijNieaktualna(plik_, tresc);
        if (przeszkoda.empty()) continue;
      }
    }
    const double czekam = Sekundy(Zegar::now() - poczatek);
    if (czekam > 0.3) {
      std::string tekst, anulowany;
      if (przeszkoda.empty()) {
        OpisBlokady kto;
        tekst = cp("Inny program zapisuje teraz plik ") + ZSystemuPlikow(plikDanych);
        if (CzytajOpisBlokady(tresc, kto))
          tekst += " (komputer " + kto.komputer + ", proces " + std::to_string(kto.proces) + ")";
        tekst += cp(". Czekam, aż skończy...");
        anulowany = cp("Zapis anulowany: plik ") + ZSystemuPlikow(plikDanych) +
                    cp(" jest zablokowany przez inny program.");
      } else {
        const std::string co = cp("blokada ") + ZSystemuPlikow(plik_) + ": " + przeszkoda;
        tekst = cp("Nie mogę zablokować pliku ") + ZSystemuPlikow(plikDanych) + " - " + co +
                cp(". Usuń ją, a zapiszę plik. Czekam...");
        anulowany = cp("Zapis anulowany: nie mogę zablokować pliku ") + ZSystemuPlikow(plikDanych) +
                    " - " + co + ".";
      }
      pokazano = true;
      if (!Uzytkownik().Czekanie(tekst, czekam)) {
        Uzytkownik().KoniecCzekania();
        throw Wyjatek(anulowany);
      }
    }
    // Something that is no live lock does not go away by itself: no need to look often.
    std::this_thread::sleep_for(
        std::chrono::milliseconds(przeszkoda.empty() ? 10 + los() % 20 : 100 + los() % 50));
  }
  if (pokazano) Uzytkownik().KoniecCzekania();
  Trzymane()[klucz_] = 1;
  {
    std::lock_guard<std::mutex> l(MutexProcesu());
    ++TrzymaneWProcesie()[klucz_];
  }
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
  fd_ = ::open(plik_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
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
  if (auto it = Trzymane().find(klucz_); it != Trzymane().end() && --it->second > 0) return;
  Trzymane().erase(klucz_);
  {
    std::lock_guard<std::mutex> l(MutexProcesu());
    if (auto it = TrzymaneWProcesie().find(klucz_);
        it != TrzymaneWProcesie().end() && --it->second <= 0)
      TrzymaneWProcesie().erase(it);
  }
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
