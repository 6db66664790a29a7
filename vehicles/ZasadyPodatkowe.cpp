#include "vehicles/ZasadyPodatkowe.h"

#include <cmath>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "vehicles/WierszeDanych.h"

namespace drogowid {
namespace {

constexpr char kZasadyWbudowane[] =
#include "ZasadyPodatkowe.inc"
    ;

bool Klucz(const std::string& t) {
  if (t.empty()) return false;
  for (char c : t)
    if (!(JestCyfra(c) || (c >= 'a' && c <= 'z') || c == '_')) return false;
  return true;
}

}  // namespace

const ZasadaPodatkowa* ZasadyPodatkowe::Zasada(const std::string& klucz, double dzien) const {
  const double d = std::floor(dzien);
  const ZasadaPodatkowa* najlepsza = nullptr;
  for (const auto& z : wiersze_)
    if (z.klucz == klucz && z.od <= d && (!najlepsza || z.od >= najlepsza->od)) najlepsza = &z;
  return najlepsza;
}

int64_t ZasadyPodatkowe::Wartosc(const std::string& klucz, double dzien) const {
  const ZasadaPodatkowa* z = Zasada(klucz, dzien);
  if (!z)
    throw Wyjatek(Formatuj(cp("Brak zasady podatkowej \"%s\" obowiązującej %s (plik %s)."), klucz,
                           DataKrotko(dzien), kPlikZasadPodatkowych));
  return z->wartosc;
}

std::vector<ZasadaPodatkowa> CzytajZasadyPodatkowe(const std::string& tekst,
                                                   const std::string& zrodlo,
                                                   std::vector<std::string>* bledy) {
  // A file typed on a Linux desktop is UTF-8; the shipped one too.
  const auto cp1250 = Utf8NaCp1250(tekst);
  const std::vector<std::string> linie = PodzielNaLinie(cp1250 ? *cp1250 : tekst);
  std::vector<ZasadaPodatkowa> wynik;
  for (size_t i = 0; i < linie.size(); ++i) {
    const std::string linia = Przyciety(linie[i]);
    if (linia.empty() || linia[0] == '#' || ZaczynaSie("od;", linia)) continue;
    const auto od = CzytajDzienDanych(Przyciety(PoleTekstu(';', 1, linia)));
    const std::string klucz = Przyciety(PoleTekstu(';', 2, linia));
    const auto wartosc = CzytajLiczbeDanych(Przyciety(PoleTekstu(';', 3, linia)));
    // The basis is the rest of the line: it may hold semicolons of its own.
    size_t p = 0;
    for (int k = 0; k < 3 && p != std::string::npos; ++k) {
      p = linia.find(';', p);
      if (p != std::string::npos) ++p;
    }
    const std::string podstawa = p == std::string::npos ? "" : Przyciety(linia.substr(p));
    if (od && Klucz(klucz) && wartosc && !podstawa.empty()) {
      wynik.push_back({*od, klucz, *wartosc, podstawa});
    } else if (bledy) {
      bledy->push_back(Formatuj(cp("plik zasad %s, wiersz %d: niepoprawny wiersz \"%s\""), zrodlo,
                                static_cast<int>(i) + 1, linia));
    }
  }
  return wynik;
}

ZasadyPodatkowe WczytajZasadyPodatkowe(std::vector<std::string>* bledy) {
  auto wiersze = CzytajZasadyPodatkowe(kZasadyWbudowane, kPlikZasadPodatkowych, bledy);
  const std::string plik = ProgramFolder() + kPlikZasadPodatkowych;
  if (const auto tekst = CzytajPlikJesliJest(plik)) {
    const auto wlasne = CzytajZasadyPodatkowe(*tekst, plik, bledy);
    wiersze.insert(wiersze.end(), wlasne.begin(), wlasne.end());
  }
  return ZasadyPodatkowe(std::move(wiersze));
}

}  // namespace drogowid
