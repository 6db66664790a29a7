#include "vehicles/ZasadyPodatkowe.h"

#include <cmath>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "store/CzytaniePliku.h"
#include "store/Foldery.h"
#include "vehicles/WierszeDanych.h"

namespace drogowid {
namespace {

constexpr char kZasadyWbudowane[] =
#include "ZasadyPodatkowe.inc"
    ;

// What a value of each key can be (1/10000). A key not listed is kept but reported: a
// misspelt key in the user's file would otherwise change nothing without a word.
struct ZakresZasady {
  const char* klucz;
  int64_t od, doWartosci;
  const char* opis;
};
constexpr int64_t kJednostka = 10000;
constexpr int64_t kMaksLimitu = 5'000'000 * kJednostka;  // zł
constexpr ZakresZasady Procent(const char* k) {
  return {k, 0, 100 * kJednostka, "procent od 0 do 100"};
}
constexpr ZakresZasady Limit(const char* k) {
  return {k, 0, kMaksLimitu, "kwota od 0 do 5 000 000 zł"};
}
constexpr ZakresZasady TakNie(const char* k) {
  return {k, 0, kJednostka, "1 albo 0"};
}
constexpr ZakresZasady kZakresy[] = {
    Procent(zasada::kVatMieszany),
    Procent(zasada::kVatWylacznie),
    {zasada::kVat26Dni, kJednostka, 366 * kJednostka, "liczba dni od 1 do 366"},
    {zasada::kVat26DzienMiesiaca, kJednostka, 31 * kJednostka, "dzień miesiąca od 1 do 31"},
    {zasada::kKorektaVatMiesiace, kJednostka, 120 * kJednostka, "liczba miesięcy od 1 do 120"},
    TakNie(zasada::kAcWLimicieProcentowym),
    TakNie(zasada::kNnwWLimicieProcentowym),
    Procent(zasada::kKosztyMieszane),
    Procent(zasada::kKosztyWylacznie),
    Procent(zasada::kKosztyPrywatny),
    Procent(zasada::kOcNnw),
    Limit(zasada::kLimitAc),
    Limit(zasada::kLimitAcElektryczny),
    Limit(zasada::kLimitElektryczny),
    Limit(zasada::kLimitSpalinowy),
    Limit(zasada::kLimitNiskaEmisja),
    {zasada::kProgCo2, 0, 1000 * kJednostka, "emisja od 0 do 1000 g/km"},
    Limit(zasada::kLimitBezCo2),
    TakNie(zasada::kLimitWgDniaWprowadzenia),
    TakNie(zasada::kLimitLeasinguWgDniaOplaty),
};

const ZakresZasady* Zakres(const std::string& klucz) {
  for (const auto& z : kZakresy)
    if (klucz == z.klucz) return &z;
  return nullptr;
}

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
  // A file typed on a Linux desktop is UTF-8 (perhaps with its mark); the shipped one too.
  const std::string bezZnacznika = tekst.starts_with("\xEF\xBB\xBF") ? tekst.substr(3) : tekst;
  const auto cp1250 = Utf8NaCp1250(bezZnacznika);
  const std::vector<std::string> linie = PodzielNaLinie(cp1250 ? *cp1250 : bezZnacznika);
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
    const ZakresZasady* zakres = Zakres(klucz);
    if (od && Klucz(klucz) && wartosc && !podstawa.empty() && zakres &&
        (*wartosc < zakres->od || *wartosc > zakres->doWartosci)) {
      if (bledy)
        bledy->push_back(Formatuj(cp("plik zasad %s, wiersz %d: wartość zasady \"%s\" poza "
                                     "zakresem (%s), wiersz pominięty"),
                                  zrodlo, static_cast<int>(i) + 1, klucz, cp(zakres->opis)));
    } else if (od && Klucz(klucz) && wartosc && !podstawa.empty()) {
      if (!zakres && bledy)
        bledy->push_back(Formatuj(cp("plik zasad %s, wiersz %d: nieznana zasada \"%s\""), zrodlo,
                                  static_cast<int>(i) + 1, klucz));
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
  if (PlikIstnieje(plik)) {
    try {
      const auto wlasne = CzytajZasadyPodatkowe(
          CzytajZwyklyPlik(DoSystemuPlikow(plik), kMaksRozmiarPlikuZasad), plik, bledy);
      wiersze.insert(wiersze.end(), wlasne.begin(), wlasne.end());
    } catch (const Wyjatek& e) {
      if (bledy) bledy->push_back(Formatuj(cp("plik zasad %s: %s"), plik, e.what()));
    }
  }
  return ZasadyPodatkowe(std::move(wiersze));
}

}  // namespace drogowid
