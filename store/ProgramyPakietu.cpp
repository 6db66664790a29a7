#include "store/ProgramyPakietu.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/Foldery.h"

namespace drogowid {
namespace fs = std::filesystem;
namespace {

// The suite's menu launcher and installer are not counted.
constexpr const char* kPominiete[] = {"instaluj.exe", "instaluj", "qpdmenu.exe", "qpdmenu"};

std::string FolderBlokad() {
  return FolderKonfiguracji() + "uruchomione/";
}

std::string Tresc(const OpisProgramu& o) {
  std::string t;
  for (const auto* pole : {&o.produkt, &o.firma, &o.wersja, &o.plik}) {
    for (char z : *pole) t += z == '\n' || z == '\r' ? ' ' : z;
    t += '\n';
  }
  return t;
}

OpisProgramu ZTresci(const std::string& t) {
  OpisProgramu o;
  std::string* pola[] = {&o.produkt, &o.firma, &o.wersja, &o.plik};
  size_t poz = 0;
  for (auto* pole : pola) {
    const auto nl = t.find('\n', poz);
    if (nl == std::string::npos) break;
    *pole = t.substr(poz, nl - poz);
    poz = nl + 1;
  }
  return o;
}

struct Wlasne {
  std::unique_ptr<ZgloszenieProgramu> zgloszenie;
  std::string plik;
};

Wlasne& Ten() {
  static Wlasne w;
  return w;
}

std::string Opis(const OpisProgramu& o) {
  if (o.produkt.empty() && o.firma.empty()) {
    const std::string nazwa = NazwaZeSciezki(o.plik);
    return nazwa.substr(0, nazwa.find('.'));
  }
  return o.produkt + " (" + o.firma + ") " + o.wersja;
}

}  // namespace

bool PlikBlokady::Zajmij(const fs::path& folder, const std::string& tresc) {
  Zwolnij();
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::random_device los;
  const std::string nazwa = std::to_string(::getpid()) + "-" + std::to_string(los());
  // Locked before it gets its final name, so nobody can take it for a dead owner's.
  const fs::path tymczasowy = folder / (nazwa + ".tmp");
  const fs::path docelowy = folder / (nazwa + ".lock");
  const int fd = ::open(tymczasowy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                  ::write(fd, tresc.data(), tresc.size()) == static_cast<ssize_t>(tresc.size()) &&
                  ::rename(tymczasowy.c_str(), docelowy.c_str()) == 0;
  if (!ok) {
    ::unlink(tymczasowy.c_str());
    ::close(fd);
    return false;
  }
  fd_ = fd;
  sciezka_ = docelowy;
  return true;
}

void PlikBlokady::Zwolnij() {
  if (fd_ < 0) return;
  ::unlink(sciezka_.c_str());
  ::close(fd_);
  fd_ = -1;
  sciezka_.clear();
}

void PlikBlokady::Porzuc() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  sciezka_.clear();
}

std::vector<WpisBlokady> WpisyBlokad(const fs::path& folder) {
  std::vector<WpisBlokady> wpisy;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), koniec; !ec && it != koniec; it.increment(ec)) {
    if (it->path().extension() != ".lock") continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    WpisBlokady w;
    w.sciezka = it->path();
    // A second lock on another open of the file fails while its owner holds it.
    w.zajety = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    char bufor[1024];
    ssize_t n;
    while (w.tresc.size() < 16384 && (n = ::read(fd, bufor, sizeof bufor)) > 0)
      w.tresc.append(bufor, static_cast<size_t>(n));
    ::close(fd);
    wpisy.push_back(std::move(w));
  }
  return wpisy;
}

ZgloszenieProgramu::ZgloszenieProgramu(const OpisProgramu& opis) {
  blokada_.Zajmij(DoSystemuPlikow(FolderBlokad()), Tresc(opis));
}

void ZglosTenProgram(const OpisProgramu& opis) {
  OpisProgramu o = opis;
  if (o.plik.empty()) o.plik = WlasnyProgram();
  Ten().plik = o.plik;
  Ten().zgloszenie.reset();
  Ten().zgloszenie = std::make_unique<ZgloszenieProgramu>(o);
}

std::string WlasnyProgram() {
  if (!Ten().plik.empty()) return Ten().plik;
  std::error_code ec;
  const auto p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : ZSystemuPlikow(p);
}

bool InstalatorLubMenu(const std::string& plik) {
  for (const char* p : kPominiete)
    if (TenSamTekst(NazwaZeSciezki(plik), p)) return true;
  return false;
}

std::vector<OpisProgramu> InneProgramyPakietu() {
  std::vector<OpisProgramu> wynik;
  const std::string wlasny = WlasnyProgram();
  for (const auto& wpis : WpisyBlokad(DoSystemuPlikow(FolderBlokad()))) {
    if (!wpis.zajety) {
      // The program ended without removing it: it crashed or was killed.
      std::error_code ec;
      fs::remove(wpis.sciezka, ec);
      continue;
    }
    const OpisProgramu o = ZTresci(wpis.tresc);
    if (!Zawiera("qpd", o.firma)) continue;
    if (TenSamTekst(o.plik, wlasny)) continue;
    if (InstalatorLubMenu(o.plik)) continue;
    bool jest = false;
    for (const auto& w : wynik) jest = jest || TenSamTekst(w.plik, o.plik);
    if (!jest) wynik.push_back(o);
  }
  return wynik;
}

bool OtherSuiteProgramsRunning(bool zatrzymaj, bool ostrzez) {
  const auto inne = InneProgramyPakietu();
  if (inne.empty()) return false;
  if (!ostrzez) return true;
  std::string opisy;
  for (const auto& o : inne) opisy += "\r\n" + Opis(o);
  const bool dalej = Potwierdz(
      cp("Uwaga! Inny program Studio QPD, korzystający z tego samego zestawu danych, jest już "
         "uruchomiony. Czy na pewno chcesz kontynuować?") +
      "\r\n" +
      cp("Zalecamy, aby w jednej chwili tylko jeden z programów Studio QPD był uruchomiony. "
         "Zapewni to integralność danych i zapobiegnie kłopotom.\r\nUruchomiony program:") +
      opisy);
  if (dalej) return false;
  if (zatrzymaj) std::_Exit(0);
  return true;
}

}  // namespace drogowid
