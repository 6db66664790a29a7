#include "maintenance/UstawieniaProgramu.h"

#include <vector>

#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "store/Rejestr.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace {

std::string Zakoduj(const std::string& t) {
  std::string w;
  for (char z : t) {
    switch (z) {
      case '\\':
        w += "\\\\";
        break;
      case '\t':
        w += "\\t";
        break;
      case '\r':
        w += "\\r";
        break;
      case '\n':
        w += "\\n";
        break;
      default:
        w += z;
    }
  }
  return w;
}

std::string Odkoduj(const std::string& t) {
  std::string w;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '\\' || i + 1 == t.size()) {
      w += t[i];
      continue;
    }
    const char n = t[++i];
    w += n == 't' ? '\t' : n == 'r' ? '\r' : n == 'n' ? '\n' : n;
  }
  return w;
}

void Zbierz(const std::string& klucz, std::string& tekst, int& ile) {
  std::vector<std::string> nazwy;
  if (RegValueNames(korzen::BiezacyUzytkownik, klucz, nazwy))
    for (const auto& n : nazwy) {
      tekst += Zakoduj(klucz) + "\t" + Zakoduj(n) + "\t" +
               Zakoduj(RegReadText(korzen::BiezacyUzytkownik, klucz, n, "")) + "\r\n";
      ++ile;
    }
  std::vector<std::string> podklucze;
  if (RegSubKeys(korzen::BiezacyUzytkownik, klucz, podklucze))
    for (const auto& p : podklucze) Zbierz(klucz + "\\" + p, tekst, ile);
}

}  // namespace

std::string KluczUstawienProgramu() {
  return "Software\\QPD\\Drogowid";
}

std::string PlikUstawienProgramu() {
  return ProgramFolder() + "Ustawienia Drogowida.txt";
}

bool ZapiszUstawieniaProgramu(const std::string& plik) {
  std::string tekst;
  int ile = 0;
  Zbierz(KluczUstawienProgramu(), tekst, ile);
  if (ile == 0) return false;
  ZapiszPlikBezpiecznie(DoSystemuPlikow(plik), tekst);
  return true;
}

int PrzywrocUstawieniaProgramu(const std::string& plik) {
  const std::string tekst = CzytajCalyPlik(DoSystemuPlikow(plik));
  const std::string wlasny = MaleLitery(KluczUstawienProgramu());
  struct Wpis {
    std::string klucz, nazwa, wartosc;
  };
  std::vector<Wpis> wpisy;
  size_t poz = 0;
  int numer = 0;
  while (poz < tekst.size()) {
    size_t k = tekst.find('\n', poz);
    if (k == std::string::npos) k = tekst.size();
    std::string linia = tekst.substr(poz, k - poz);
    poz = k + 1;
    ++numer;
    if (!linia.empty() && linia.back() == '\r') linia.pop_back();
    if (linia.empty()) continue;
    const auto t1 = linia.find('\t'), t2 = linia.find('\t', t1 == std::string::npos ? 0 : t1 + 1);
    if (t1 == std::string::npos || t2 == std::string::npos)
      throw Wyjatek(cp("Plik ustawień ") + plik + cp(" jest uszkodzony (wiersz ") +
                    std::to_string(numer) + ").");
    Wpis w{Odkoduj(linia.substr(0, t1)), Odkoduj(linia.substr(t1 + 1, t2 - t1 - 1)),
           Odkoduj(linia.substr(t2 + 1))};
    // Only the program's own key: a file from outside never reaches other settings.
    const std::string m = MaleLitery(w.klucz);
    if (m != wlasny && !m.starts_with(wlasny + "\\"))
      throw Wyjatek(cp("Plik ustawień ") + plik + cp(" zmienia klucz spoza ustawień programu: ") +
                    w.klucz);
    wpisy.push_back(std::move(w));
  }
  for (const auto& w : wpisy) RegWriteText(korzen::BiezacyUzytkownik, w.klucz, w.nazwa, w.wartosc);
  return static_cast<int>(wpisy.size());
}

}  // namespace drogowid
