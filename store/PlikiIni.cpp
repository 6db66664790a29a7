#include "store/PlikiIni.h"

#include <optional>

#include "base/Teksty.h"
#include "store/Foldery.h"
#include "store/Ustawienia.h"

namespace drogowid {
namespace {

constexpr size_t kNajdluzszyTekst = 200;

std::string Przyciety(std::string_view t) {
  const auto a = t.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const auto b = t.find_last_not_of(" \t");
  return std::string(t.substr(a, b - a + 1));
}

// One line of the file as the profile rules see it.
struct Linia {
  size_t poczatek = 0, koniec = 0;  // bytes of the line, without its line break
  enum { Inna, Sekcja, Klucz } rodzaj = Inna;
  std::string nazwa;    // section or key
  std::string wartosc;  // of a key
};

std::vector<Linia> Rozbierz(const std::string& bajty) {
  std::vector<Linia> linie;
  size_t poz = 0;
  while (poz < bajty.size()) {
    auto nl = bajty.find('\n', poz);
    if (nl == std::string::npos) nl = bajty.size();
    Linia l;
    l.poczatek = poz;
    l.koniec = nl > poz && bajty[nl - 1] == '\r' ? nl - 1 : nl;
    const std::string tresc = Przyciety(std::string_view(bajty).substr(poz, l.koniec - poz));
    poz = nl + 1;
    if (!tresc.empty() && tresc[0] == '[') {
      const auto zamkniecie = tresc.find(']');
      l.rodzaj = Linia::Sekcja;
      l.nazwa = Przyciety(
          tresc.substr(1, zamkniecie == std::string::npos ? std::string::npos : zamkniecie - 1));
    } else if (!tresc.empty() && tresc[0] != ';') {
      const auto rowna = tresc.find('=');
      if (rowna != std::string::npos) {
        l.rodzaj = Linia::Klucz;
        l.nazwa = Przyciety(tresc.substr(0, rowna));
        l.wartosc = Przyciety(tresc.substr(rowna + 1));
        const auto n = l.wartosc.size();
        if (n >= 2 && (l.wartosc[0] == '"' || l.wartosc[0] == '\'') &&
            l.wartosc[n - 1] == l.wartosc[0])
          l.wartosc = l.wartosc.substr(1, n - 2);
      }
    }
    linie.push_back(l);
  }
  return linie;
}

// Index of the first section header of that name, or -1.
long ZnajdzSekcje(const std::vector<Linia>& linie, const std::string& sekcja) {
  for (size_t i = 0; i < linie.size(); ++i)
    if (linie[i].rodzaj == Linia::Sekcja && TenSamTekst(linie[i].nazwa, sekcja))
      return static_cast<long>(i);
  return -1;
}

// Index of the first key of that name in the section starting at `s`, or -1.
long ZnajdzKlucz(const std::vector<Linia>& linie, long s, const std::string& klucz) {
  for (size_t i = static_cast<size_t>(s) + 1; i < linie.size(); ++i) {
    if (linie[i].rodzaj == Linia::Sekcja) break;
    if (linie[i].rodzaj == Linia::Klucz && TenSamTekst(linie[i].nazwa, klucz))
      return static_cast<long>(i);
  }
  return -1;
}

std::optional<std::string> Czytaj(const std::string& plik, const std::string& sekcja,
                                  const std::string& klucz) {
  const auto bajty = CzytajPlikJesliJest(plik);
  if (!bajty) return std::nullopt;
  const auto linie = Rozbierz(*bajty);
  const long s = ZnajdzSekcje(linie, sekcja);
  if (s < 0) return std::nullopt;
  const long k = ZnajdzKlucz(linie, s, Przyciety(klucz));
  if (k < 0) return std::nullopt;
  return linie[static_cast<size_t>(k)].wartosc;
}

bool Zapisz(const std::string& plik, const std::string& sekcja, const std::string& klucz,
            const std::string& wartosc) {
  BlokadaFolderu blokada(FolderZeSciezki(plik));
  std::string bajty = CzytajPlikJesliJest(plik).value_or(std::string());
  const auto linie = Rozbierz(bajty);
  // New lines follow the file's own line ends.
  const auto nl = bajty.find('\n');
  const std::string koniecLinii = nl != std::string::npos && (nl == 0 || bajty[nl - 1] != '\r')
                                      ? std::string("\n")
                                      : std::string("\r\n");
  const std::string nazwa = Przyciety(klucz);
  const long s = ZnajdzSekcje(linie, sekcja);
  if (s < 0) {
    if (!bajty.empty() && bajty.back() != '\n') bajty += koniecLinii;
    bajty += "[" + sekcja + "]" + koniecLinii + nazwa + "=" + wartosc + koniecLinii;
  } else if (const long k = ZnajdzKlucz(linie, s, nazwa); k >= 0) {
    const auto& l = linie[static_cast<size_t>(k)];
    bajty.replace(l.poczatek, l.koniec - l.poczatek, l.nazwa + "=" + wartosc);
  } else {
    // After the last key of the section, or right after its header.
    size_t po = static_cast<size_t>(s);
    for (size_t i = po + 1; i < linie.size() && linie[i].rodzaj != Linia::Sekcja; ++i)
      if (linie[i].rodzaj == Linia::Klucz) po = i;
    const auto& l = linie[po];
    size_t wstaw = l.koniec;
    if (wstaw < bajty.size() && bajty[wstaw] == '\r') ++wstaw;
    if (wstaw < bajty.size() && bajty[wstaw] == '\n') ++wstaw;
    std::string nowa = nazwa + "=" + wartosc + koniecLinii;
    if (wstaw == bajty.size() && (bajty.empty() || bajty.back() != '\n')) nowa = koniecLinii + nowa;
    bajty.insert(wstaw, nowa);
  }
  return ZapiszPlikAtomowo(plik, bajty);
}

}  // namespace

std::string IniReadText(const std::string& plik, const std::string& sekcja,
                        const std::string& klucz, const std::string& domyslny) {
  auto tekst = Czytaj(plik, sekcja, klucz);
  if (!tekst) return domyslny;
  if (tekst->size() > kNajdluzszyTekst) tekst->resize(kNajdluzszyTekst);
  for (auto& z : *tekst)
    if (z == '~') z = '"';
  return *tekst;
}

bool IniWriteText(const std::string& plik, const std::string& sekcja, const std::string& klucz,
                  const std::string& tekst) {
  std::string wartosc = tekst;
  for (auto& z : wartosc) {
    if (z == '"') z = '~';
    // A line break would end the value and start a line of its own.
    if (z == '\r' || z == '\n') z = ' ';
  }
  return Zapisz(plik, sekcja, klucz, wartosc);
}

int IniReadInt(const std::string& plik, const std::string& sekcja, const std::string& klucz,
               int domyslny) {
  return TekstNaLiczbe(IniReadText(plik, sekcja, klucz, std::to_string(domyslny)), domyslny);
}

bool IniWriteInt(const std::string& plik, const std::string& sekcja, const std::string& klucz,
                 int liczba) {
  return IniWriteText(plik, sekcja, klucz, std::to_string(liczba));
}

bool IniReadBool(const std::string& plik, const std::string& sekcja, const std::string& klucz,
                 bool domyslny) {
  const std::string t = IniReadText(plik, sekcja, klucz, domyslny ? "True" : "False");
  return TenSamTekst(t, "1") || TenSamTekst(t, "true") || TenSamTekst(t, "tak") ||
         TenSamTekst(t, "yes");
}

bool IniWriteBool(const std::string& plik, const std::string& sekcja, const std::string& klucz,
                  bool wartosc) {
  return IniWriteText(plik, sekcja, klucz, wartosc ? "True" : "False");
}

std::vector<std::string> IniSekcje(const std::string& plik) {
  std::vector<std::string> wynik;
  const auto bajty = CzytajPlikJesliJest(plik);
  if (!bajty) return wynik;
  for (const auto& l : Rozbierz(*bajty)) {
    if (l.rodzaj != Linia::Sekcja) continue;
    bool jest = false;
    for (const auto& s : wynik) jest = jest || TenSamTekst(s, l.nazwa);
    if (!jest) wynik.push_back(l.nazwa);
  }
  return wynik;
}

std::vector<std::string> IniKlucze(const std::string& plik, const std::string& sekcja) {
  std::vector<std::string> wynik;
  const auto bajty = CzytajPlikJesliJest(plik);
  if (!bajty) return wynik;
  const auto linie = Rozbierz(*bajty);
  const long s = ZnajdzSekcje(linie, sekcja);
  if (s < 0) return wynik;
  for (size_t i = static_cast<size_t>(s) + 1; i < linie.size(); ++i) {
    if (linie[i].rodzaj == Linia::Sekcja) break;
    if (linie[i].rodzaj != Linia::Klucz) continue;
    bool jest = false;
    for (const auto& k : wynik) jest = jest || TenSamTekst(k, linie[i].nazwa);
    if (!jest) wynik.push_back(linie[i].nazwa);
  }
  return wynik;
}

}  // namespace drogowid
