#include "store/TozsamoscProcesu.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace drogowid {
namespace {

std::string PierwszaLinia(const char* plik) {
  std::ifstream f(plik);
  std::string linia;
  std::getline(f, linia);
  return linia;
}

std::string NazwaHosta() {
  char bufor[256] = {};
  if (::gethostname(bufor, sizeof bufor - 1) != 0) return {};
  return bufor;
}

}  // namespace

std::string TozsamoscProcesu::Tekst() const {
  return "host=" + host + "\nboot=" + boot + "\npid=" + std::to_string(pid) +
         "\nstart=" + std::to_string(start) + "\n";
}

std::optional<TozsamoscProcesu> TozsamoscProcesu::ZTekstu(const std::string& tekst) {
  TozsamoscProcesu t;
  int pola = 0;
  std::istringstream s(tekst);
  std::string linia;
  while (std::getline(s, linia)) {
    const auto rowna = linia.find('=');
    if (rowna == std::string::npos) continue;
    const std::string klucz = linia.substr(0, rowna), wartosc = linia.substr(rowna + 1);
    try {
      if (klucz == "host") {
        t.host = wartosc;
        pola |= 1;
      } else if (klucz == "boot") {
        t.boot = wartosc;
        pola |= 2;
      } else if (klucz == "pid") {
        t.pid = std::stol(wartosc);
        pola |= 4;
      } else if (klucz == "start") {
        t.start = std::stoull(wartosc);
        pola |= 8;
      }
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  if (pola != 15 || t.pid <= 0) return std::nullopt;
  return t;
}

std::optional<uint64_t> StartProcesu(long pid) {
  if (pid <= 0) return std::nullopt;
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(f, stat)) return std::nullopt;
  // The command name may hold spaces and ")": the fields start after the last ")".
  const auto koniec = stat.rfind(')');
  if (koniec == std::string::npos) return std::nullopt;
  std::istringstream pola(stat.substr(koniec + 1));
  std::string pole;
  // Field 3 (state) is the first after ")"; the start time is field 22.
  for (int i = 3; i <= 22; ++i)
    if (!(pola >> pole)) return std::nullopt;
  try {
    return std::stoull(pole);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

TozsamoscProcesu TenProces() {
  TozsamoscProcesu t;
  t.host = NazwaHosta();
  t.boot = PierwszaLinia("/proc/sys/kernel/random/boot_id");
  t.pid = static_cast<long>(::getpid());
  t.start = StartProcesu(t.pid).value_or(0);
  return t;
}

StanProcesu SprawdzProces(const TozsamoscProcesu& t) {
  static const TozsamoscProcesu ten = TenProces();
  if (t.host != ten.host) return StanProcesu::Nieznany;
  // The machine was restarted since: nothing of that boot runs.
  if (t.boot != ten.boot) return StanProcesu::Zakonczony;
  const auto start = StartProcesu(t.pid);
  return start && *start == t.start ? StanProcesu::Dziala : StanProcesu::Zakonczony;
}

}  // namespace drogowid
