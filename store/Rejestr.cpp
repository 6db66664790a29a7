#include "store/Rejestr.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <set>
#include <string>

#include "base/BledyZapisu.h"
#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/Foldery.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace {

enum class RodzajWartosci { Tekst, Rozszerzalny, Dword, Binarny };

struct Wartosc {
  std::string nazwa;
  RodzajWartosci rodzaj = RodzajWartosci::Tekst;
  std::string dane;  // text, or raw bytes (a DWORD as 4 little-endian bytes)
};

struct Klucz {
  std::string nazwa;  // segments joined with "\", as first written
  std::vector<Wartosc> wartosci;
};

using Drzewo = std::vector<Klucz>;

std::string& BladRejestru() {
  static std::string blad;
  return blad;
}

std::string PlikKorzenia(int korzen) {
  const char* nazwa = "HKEY_CLASSES_ROOT";
  switch (korzen) {
    case korzen::BiezacyUzytkownik:
      nazwa = "HKEY_CURRENT_USER";
      break;
    case korzen::LokalnaMaszyna:
      nazwa = "HKEY_LOCAL_MACHINE";
      break;
    case korzen::Uzytkownicy:
      nazwa = "HKEY_USERS";
      break;
    case korzen::DaneWydajnosci:
      nazwa = "HKEY_PERFORMANCE_DATA";
      break;
    default:
      break;
  }
  return FolderKonfiguracji() + nazwa + ".reg";
}

// "Software\\QPD\\" and "\Software\QPD" name the same key.
std::string NormalnyKlucz(const std::string& klucz) {
  std::string wynik, segment;
  for (size_t i = 0; i <= klucz.size(); ++i) {
    if (i == klucz.size() || klucz[i] == '\\') {
      if (!segment.empty()) {
        if (!wynik.empty()) wynik += '\\';
        wynik += segment;
      }
      segment.clear();
    } else {
      segment += klucz[i];
    }
  }
  return wynik;
}

bool PoprawnyKlucz(const std::string& klucz) {
  for (char z : klucz)
    if (static_cast<unsigned char>(z) < 32) return false;
  return true;
}

// `potomek` lies below `klucz` (or is it, with `lacznieZNim`).
bool Pod(const std::string& potomek, const std::string& klucz, bool lacznieZNim) {
  if (klucz.empty()) return lacznieZNim || !potomek.empty();
  if (potomek.size() == klucz.size()) return lacznieZNim && TenSamTekst(potomek, klucz);
  return potomek.size() > klucz.size() && potomek[klucz.size()] == '\\' &&
         TenSamTekst(std::string_view(potomek).substr(0, klucz.size()), klucz);
}

// ---- The file: "[key]" lines, then "name"=value lines; "@" is the unnamed value.
//   "text"  expand:"text"  dword:0000000a  hex:01,02

std::string Cytat(const std::string& t) {
  std::string w = "\"";
  for (char z : t) {
    const auto b = static_cast<unsigned char>(z);
    if (z == '\\' || z == '"') {
      w += '\\';
      w += z;
    } else if (b < 32 || b == 127) {
      char bufor[8];
      std::snprintf(bufor, sizeof bufor, "\\x%02x", b);
      w += bufor;
    } else {
      w += z;
    }
  }
  return w + "\"";
}

int Hex(char z) {
  if (z >= '0' && z <= '9') return z - '0';
  if (z >= 'a' && z <= 'f') return z - 'a' + 10;
  if (z >= 'A' && z <= 'F') return z - 'A' + 10;
  return -1;
}

// Reads a quoted text at `poz`; moves `poz` past it.
std::optional<std::string> CzytajCytat(const std::string& s, size_t& poz) {
  if (poz >= s.size() || s[poz] != '"') return std::nullopt;
  std::string w;
  for (++poz; poz < s.size(); ++poz) {
    const char z = s[poz];
    if (z == '"') {
      ++poz;
      return w;
    }
    if (z != '\\') {
      w += z;
      continue;
    }
    if (++poz >= s.size()) return std::nullopt;
    if (s[poz] == 'x') {
      if (poz + 2 >= s.size() || Hex(s[poz + 1]) < 0 || Hex(s[poz + 2]) < 0) return std::nullopt;
      w += static_cast<char>(Hex(s[poz + 1]) * 16 + Hex(s[poz + 2]));
      poz += 2;
    } else {
      w += s[poz];
    }
  }
  return std::nullopt;
}

std::optional<Wartosc> CzytajWartosc(const std::string& linia) {
  Wartosc w;
  size_t poz = 0;
  if (linia.rfind("@=", 0) == 0) {
    poz = 1;
  } else {
    auto nazwa = CzytajCytat(linia, poz);
    if (!nazwa) return std::nullopt;
    w.nazwa = *nazwa;
  }
  if (poz >= linia.size() || linia[poz] != '=') return std::nullopt;
  const std::string reszta = linia.substr(poz + 1);
  size_t p = 0;
  if (reszta.rfind("expand:", 0) == 0) {
    p = 7;
    auto t = CzytajCytat(reszta, p);
    if (!t || p != reszta.size()) return std::nullopt;
    w.rodzaj = RodzajWartosci::Rozszerzalny;
    w.dane = *t;
  } else if (reszta.rfind("dword:", 0) == 0) {
    if (reszta.size() != 14) return std::nullopt;
    uint32_t liczba = 0;
    for (size_t i = 6; i < 14; ++i) {
      if (Hex(reszta[i]) < 0) return std::nullopt;
      liczba = liczba * 16 + static_cast<uint32_t>(Hex(reszta[i]));
    }
    w.rodzaj = RodzajWartosci::Dword;
    for (int i = 0; i < 4; ++i) w.dane += static_cast<char>((liczba >> (8 * i)) & 0xFF);
  } else if (reszta.rfind("hex:", 0) == 0) {
    w.rodzaj = RodzajWartosci::Binarny;
    for (size_t i = 4; i < reszta.size();) {
      if (i + 1 >= reszta.size() || Hex(reszta[i]) < 0 || Hex(reszta[i + 1]) < 0)
        return std::nullopt;
      w.dane += static_cast<char>(Hex(reszta[i]) * 16 + Hex(reszta[i + 1]));
      i += 2;
      if (i < reszta.size() && reszta[i++] != ',') return std::nullopt;
    }
  } else {
    auto t = CzytajCytat(reszta, p);
    if (!t || p != reszta.size()) return std::nullopt;
    w.dane = *t;
  }
  return w;
}

template <typename D>
auto Znajdz(D& drzewo, const std::string& klucz) -> decltype(&drzewo.front()) {
  for (auto& k : drzewo)
    if (TenSamTekst(k.nazwa, klucz)) return &k;
  return nullptr;
}

// A damaged line is skipped; the rest of the file still counts.
Drzewo Wczytaj(const std::string& bajty) {
  Drzewo drzewo;
  Klucz* biezacy = nullptr;
  size_t poz = 0;
  while (poz < bajty.size()) {
    auto koniec = bajty.find('\n', poz);
    if (koniec == std::string::npos) koniec = bajty.size();
    std::string linia = bajty.substr(poz, koniec - poz);
    poz = koniec + 1;
    if (!linia.empty() && linia.back() == '\r') linia.pop_back();
    if (linia.empty() || linia[0] == ';') continue;
    if (linia[0] == '[' && linia.back() == ']') {
      const std::string nazwa = NormalnyKlucz(linia.substr(1, linia.size() - 2));
      biezacy = Znajdz(drzewo, nazwa);
      if (!biezacy) {
        drzewo.push_back({nazwa, {}});
        biezacy = &drzewo.back();
      }
      continue;
    }
    if (!biezacy) continue;
    auto w = CzytajWartosc(linia);
    if (!w) continue;
    bool byla = false;
    for (auto& stara : biezacy->wartosci)
      if (TenSamTekst(stara.nazwa, w->nazwa)) {
        stara = *w;
        byla = true;
      }
    if (!byla) biezacy->wartosci.push_back(*w);
  }
  return drzewo;
}

std::string Zapisz(const Drzewo& drzewo) {
  std::string s = "; Drogowid settings store\n";
  for (const auto& k : drzewo) {
    s += "\n[" + k.nazwa + "]\n";
    for (const auto& w : k.wartosci) {
      s += w.nazwa.empty() ? std::string("@") : Cytat(w.nazwa);
      s += '=';
      switch (w.rodzaj) {
        case RodzajWartosci::Tekst:
          s += Cytat(w.dane);
          break;
        case RodzajWartosci::Rozszerzalny:
          s += "expand:" + Cytat(w.dane);
          break;
        case RodzajWartosci::Dword: {
          uint32_t liczba = 0;
          for (size_t i = 0; i < 4 && i < w.dane.size(); ++i)
            liczba |= static_cast<uint32_t>(static_cast<unsigned char>(w.dane[i])) << (8 * i);
          char bufor[16];
          std::snprintf(bufor, sizeof bufor, "dword:%08x", liczba);
          s += bufor;
          break;
        }
        case RodzajWartosci::Binarny: {
          s += "hex:";
          for (size_t i = 0; i < w.dane.size(); ++i) {
            char bufor[4];
            std::snprintf(bufor, sizeof bufor, i ? ",%02x" : "%02x",
                          static_cast<unsigned char>(w.dane[i]));
            s += bufor;
          }
          break;
        }
      }
      s += '\n';
    }
  }
  return s;
}

Drzewo WczytajKorzen(int korzen) {
  const auto bajty = CzytajPlikJesliJest(PlikKorzenia(korzen));
  return bajty ? Wczytaj(*bajty) : Drzewo{};
}

// A key exists when it was created or anything below it was.
bool Istnieje(const Drzewo& drzewo, const std::string& klucz) {
  if (klucz.empty()) return true;
  for (const auto& k : drzewo)
    if (Pod(k.nazwa, klucz, true)) return true;
  return false;
}

void OstrzezOZapisie(const std::string& blad) {
  // The warning stores its don't-show-again flag here too; a second failure inside it
  // must not ask again.
  static bool wTrakcie = false;
  if (wTrakcie) return;
  // A full or read-only disk fails every write the same way: each distinct failure is
  // said once a run.
  static std::set<std::string> pokazane;
  if (!pokazane.insert(blad).second) return;
  if (ZbierzBladZapisu(cp("ustawienia programu"), blad)) return;
  wTrakcie = true;
  try {
    PotwierdzZKluczem(cp("Nie udała się wymiana danych z Rejestrem Windows! ") + blad,
                      "RegSaveErr" + std::to_string(static_cast<long long>(Dzis())), true);
  } catch (...) {
    wTrakcie = false;
    throw;
  }
  wTrakcie = false;
}

// Read-modify-write of one root under the folder lock; `zmiana` returns false to leave
// the file alone. The error text is empty on success.
template <typename Zmiana>
std::string Zmien(int korzen, Zmiana zmiana) {
  try {
    const std::string plik = PlikKorzenia(korzen);
    BlokadaFolderu blokada(FolderZeSciezki(plik));
    Drzewo drzewo = WczytajKorzen(korzen);
    if (!zmiana(drzewo)) return {};
    ZapiszPlikBezpiecznie(DoSystemuPlikow(plik), Zapisz(drzewo));
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

void Zapisz(int korzen, const std::string& klucz, Wartosc wartosc) {
  const std::string nazwa = NormalnyKlucz(klucz);
  std::string blad;
  if (!PoprawnyKlucz(nazwa)) {
    blad = "Invalid key. " + klucz;
  } else {
    blad = Zmien(korzen, [&](Drzewo& drzewo) {
      Klucz* k = Znajdz(drzewo, nazwa);
      if (!k) {
        drzewo.push_back({nazwa, {}});
        k = &drzewo.back();
      }
      for (auto& w : k->wartosci)
        if (TenSamTekst(w.nazwa, wartosc.nazwa)) {
          wartosc.nazwa = w.nazwa;
          w = wartosc;
          return true;
        }
      k->wartosci.push_back(wartosc);
      return true;
    });
  }
  if (!blad.empty()) {
    BladRejestru() = blad;
    OstrzezOZapisie(blad);
  }
}

}  // namespace

const std::string& OstatniBladRejestru() {
  return BladRejestru();
}

std::string RegReadText(int korzen, const std::string& klucz, const std::string& wartosc,
                        const std::string& domyslny) {
  try {
    const Drzewo drzewo = WczytajKorzen(korzen);
    const std::string nazwa = NormalnyKlucz(klucz);
    if (!Istnieje(drzewo, nazwa)) {
      BladRejestru() = "Can't open key. " + klucz;
      return domyslny;
    }
    const Klucz* k = Znajdz(drzewo, nazwa);
    if (!k) return domyslny;
    for (const auto& w : k->wartosci) {
      if (!TenSamTekst(w.nazwa, wartosc)) continue;
      std::string wynik;
      switch (w.rodzaj) {
        case RodzajWartosci::Tekst:
          wynik = w.dane;
          break;
        case RodzajWartosci::Rozszerzalny:
          wynik = "*** ext string ***";
          break;
        case RodzajWartosci::Dword:
        case RodzajWartosci::Binarny: {
          uint32_t liczba = 0;
          for (size_t i = 0; i < 4 && i < w.dane.size(); ++i)
            liczba |= static_cast<uint32_t>(static_cast<unsigned char>(w.dane[i])) << (8 * i);
          wynik = std::to_string(static_cast<int32_t>(liczba));
          break;
        }
      }
      return wynik.empty() ? domyslny : wynik;
    }
    return domyslny;
  } catch (const std::exception& e) {
    BladRejestru() = e.what();
    return domyslny;
  }
}

void RegWriteText(int korzen, const std::string& klucz, const std::string& wartosc,
                  const std::string& tekst) {
  Zapisz(korzen, klucz, {wartosc, RodzajWartosci::Tekst, tekst});
}

void RegWriteInt(int korzen, const std::string& klucz, const std::string& wartosc, int32_t liczba) {
  const auto u = static_cast<uint32_t>(liczba);
  std::string dane;
  for (int i = 0; i < 4; ++i) dane += static_cast<char>((u >> (8 * i)) & 0xFF);
  Zapisz(korzen, klucz, {wartosc, RodzajWartosci::Dword, dane});
}

void RegWriteExpandText(int korzen, const std::string& klucz, const std::string& wartosc,
                        const std::string& tekst) {
  Zapisz(korzen, klucz, {wartosc, RodzajWartosci::Rozszerzalny, tekst});
}

void RegWriteBinary(int korzen, const std::string& klucz, const std::string& wartosc,
                    const std::string& bajty) {
  Zapisz(korzen, klucz, {wartosc, RodzajWartosci::Binarny, bajty});
}

bool RegValueNames(int korzen, const std::string& klucz, std::vector<std::string>& lista) {
  lista.clear();
  try {
    const Drzewo drzewo = WczytajKorzen(korzen);
    const std::string nazwa = NormalnyKlucz(klucz);
    if (!Istnieje(drzewo, nazwa)) return false;
    if (const Klucz* k = Znajdz(drzewo, nazwa))
      for (const auto& w : k->wartosci) lista.push_back(w.nazwa);
    return true;
  } catch (const std::exception& e) {
    BladRejestru() = e.what();
    return false;
  }
}

bool RegSubKeys(int korzen, const std::string& klucz, std::vector<std::string>& lista) {
  lista.clear();
  try {
    const Drzewo drzewo = WczytajKorzen(korzen);
    const std::string nazwa = NormalnyKlucz(klucz);
    if (!Istnieje(drzewo, nazwa)) return false;
    const size_t start = nazwa.empty() ? 0 : nazwa.size() + 1;
    for (const auto& k : drzewo) {
      if (!Pod(k.nazwa, nazwa, false)) continue;
      const std::string dziecko = k.nazwa.substr(start, k.nazwa.find('\\', start) - start);
      bool jest = false;
      for (const auto& d : lista) jest = jest || TenSamTekst(d, dziecko);
      if (!jest) lista.push_back(dziecko);
    }
    return true;
  } catch (const std::exception& e) {
    BladRejestru() = e.what();
    return false;
  }
}

bool RegDeleteKey(int korzen, const std::string& klucz) {
  const std::string nazwa = NormalnyKlucz(klucz);
  if (nazwa.empty()) return false;  // a root cannot be deleted
  bool usuniety = false;
  const std::string blad = Zmien(korzen, [&](Drzewo& drzewo) {
    const auto przed = drzewo.size();
    std::erase_if(drzewo, [&](const Klucz& k) { return Pod(k.nazwa, nazwa, true); });
    usuniety = drzewo.size() != przed;
    return usuniety;
  });
  if (!blad.empty()) {
    BladRejestru() = blad;
    return false;
  }
  return usuniety;
}

}  // namespace drogowid
