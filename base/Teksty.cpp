// Text helpers: shortening, case-insensitive search and replace, fields, Polish number
// forms, name capitals, Roman numerals and money texts.

#include "base/Teksty.h"

#include <algorithm>
#include <utility>

#include "base/DlugoscSkrotu.h"
#include "base/Kodowanie.h"

namespace drogowid {
namespace {

bool Bialy(char znak) {
  return static_cast<unsigned char>(znak) <= ' ';
}

// The replacing loop of ZamienTekst, without its identity check. A new match can only
// appear where the text changed, so the search resumes just before the replacement,
// which finds the same first match as a search from the start.
void ZamienBezWielkosci(std::string_view wzor, std::string_view zamiennik, std::string& tekst) {
  if (wzor.empty()) return;
  const std::string wzorWielki = WielkieLitery(wzor);
  const std::string zamiennikWielki = WielkieLitery(zamiennik);
  std::string wielki = WielkieLitery(tekst);
  size_t pozycja = wielki.find(wzorWielki);
  while (pozycja != std::string::npos) {
    tekst.replace(pozycja, wzor.size(), zamiennik);
    wielki.replace(pozycja, wzor.size(), zamiennikWielki);
    const auto granica =
        static_cast<long long>(pozycja + zamiennik.size()) - static_cast<long long>(wzor.size());
    const size_t od = pozycja >= wzor.size() ? pozycja - wzor.size() + 1 : 0;
    pozycja = wielki.find(wzorWielki, od);
    if (pozycja != std::string::npos && static_cast<long long>(pozycja) <= granica) break;
  }
}

}  // namespace

size_t DlugoscSkrotu(int n, const std::string& tekst) {
  if (n <= 0 || tekst.size() <= static_cast<size_t>(n)) return tekst.size();
  size_t dlugosc = static_cast<size_t>(n);
  const size_t polowa = static_cast<size_t>(n / 2);
  while (dlugosc > polowa && tekst[dlugosc - 1] != ' ') --dlugosc;
  return dlugosc + 1;  // the ellipsis
}

std::string Skroc(int n, const std::string& tekst) {
  if (n <= 0 || tekst.size() <= static_cast<size_t>(n)) return tekst;
  return tekst.substr(0, DlugoscSkrotu(n, tekst) - 1) + Wielokropek;
}

std::string SkrocLubNie(int n, const std::string& tekst, bool skracaj) {
  return Skroc(skracaj ? n : 250, tekst);
}

namespace {

// The weight of a character in Polish order: a letter by its place in the alphabet (its
// Polish variant right after it), anything else below the letters.
int WagaPolska(unsigned char z) {
  static const std::pair<unsigned char, int> kPolskie[] = {
      {0xB9, 'a'}, {0xA5, 'a'}, {0xE6, 'c'}, {0xC6, 'c'}, {0xEA, 'e'}, {0xCA, 'e'},
      {0xB3, 'l'}, {0xA3, 'l'}, {0xF1, 'n'}, {0xD1, 'n'}, {0xF3, 'o'}, {0xD3, 'o'},
      {0x9C, 's'}, {0x8C, 's'}, {0x9F, 'z'}, {0x8F, 'z'}};
  if (z >= 'a' && z <= 'z') return 1000 + (z - 'a') * 4;
  if (z >= 'A' && z <= 'Z') return 1000 + (z - 'A') * 4;
  if (z == 0xBF || z == 0xAF) return 1000 + ('z' - 'a') * 4 + 2;  // ż after ź
  for (const auto& [znak, litera] : kPolskie)
    if (z == znak) return 1000 + (litera - 'a') * 4 + 1;
  return z;
}

}  // namespace

int PorownajPoPolsku(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int wa = WagaPolska(static_cast<unsigned char>(a[i]));
    const int wb = WagaPolska(static_cast<unsigned char>(b[i]));
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

bool TenSamTekst(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && WielkaLitera(a[i]) != WielkaLitera(b[i])) return false;
  }
  return true;
}

int PozycjaBezWielkosci(std::string_view czesc, std::string_view tekst) {
  if (czesc.empty()) return 0;
  const size_t p = WielkieLitery(tekst).find(WielkieLitery(czesc));
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

bool Zawiera(std::string_view czesc, std::string_view tekst) {
  return PozycjaBezWielkosci(czesc, tekst) > 0;
}

bool ZaczynaSie(std::string_view czesc, std::string_view tekst) {
  return PozycjaBezWielkosci(czesc, tekst) == 1;
}

void ZamienTekst(std::string_view wzor, std::string_view zamiennik, std::string& tekst) {
  if (wzor == zamiennik) return;
  ZamienBezWielkosci(wzor, zamiennik, tekst);
}

std::string TekstDoHtml(std::string_view tekst) {
  std::string wynik;
  wynik.reserve(tekst.size());
  for (size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') {
      wynik += "<br>";
      ++i;
    } else {
      wynik += static_cast<unsigned char>(tekst[i]) < 32 ? ' ' : tekst[i];
    }
  }
  return wynik;
}

std::vector<std::string> PodzielNaLinie(std::string_view tekst) {
  std::vector<std::string> linie;
  size_t poczatek = 0;
  for (;;) {
    const size_t lf = tekst.find('\n', poczatek);
    size_t koniec = lf == std::string_view::npos ? tekst.size() : lf;
    const size_t nastepny = koniec + 1;
    if (koniec > poczatek && tekst[koniec - 1] == '\r') --koniec;
    linie.emplace_back(tekst.substr(poczatek, koniec - poczatek));
    if (lf == std::string_view::npos) break;
    poczatek = nastepny;
  }
  return linie;
}

std::string ZnakiHtml(std::string_view tekst) {
  std::string wynik;
  wynik.reserve(tekst.size());
  for (char z : tekst) {
    switch (z) {
      case '&':
        wynik += "&amp;";
        break;
      case '<':
        wynik += "&lt;";
        break;
      case '>':
        wynik += "&gt;";
        break;
      case '"':
        wynik += "&quot;";
        break;
      default:
        wynik += z;
    }
  }
  return wynik;
}

void Przytnij(std::string& tekst) {
  size_t koniec = tekst.size();
  while (koniec > 0 && Bialy(tekst[koniec - 1])) --koniec;
  size_t poczatek = 0;
  while (poczatek < koniec && Bialy(tekst[poczatek])) ++poczatek;
  tekst = tekst.substr(poczatek, koniec - poczatek);
}

std::string Przyciety(std::string_view tekst) {
  std::string wynik(tekst);
  Przytnij(wynik);
  return wynik;
}

std::string PoleTekstu(char separator, int n, std::string_view tekst) {
  if (n <= 0) return {};
  size_t poczatek = 0;
  for (int i = 1; i < n; ++i) {
    const size_t p = tekst.find(separator, poczatek);
    if (p == std::string_view::npos) return {};
    poczatek = p + 1;
  }
  const size_t koniec = tekst.find(separator, poczatek);
  return std::string(tekst.substr(
      poczatek, koniec == std::string_view::npos ? std::string_view::npos : koniec - poczatek));
}

std::string TakNie(bool wartosc) {
  return wartosc ? "tak" : "nie";
}

std::string LiczbaZOdmiana(std::string_view format, const std::string& jeden,
                           const std::string& kilka, const std::string& wiele, int64_t liczba) {
  const uint64_t modul =
      liczba < 0 ? 0 - static_cast<uint64_t>(liczba) : static_cast<uint64_t>(liczba);
  const uint64_t dwieCyfry = modul % 100;
  const uint64_t ostatnia = modul % 10;
  // 12 to 14 take the "many" form in every hundred ("112 miesięcy"), not only the first.
  const std::string& forma = modul == 1                             ? jeden
                             : (dwieCyfry >= 10 && dwieCyfry <= 20) ? wiele
                             : (ostatnia >= 2 && ostatnia <= 4)     ? kilka
                                                                    : wiele;
  if (auto wynik = FormatujLubNic(format, {liczba, forma})) return *wynik;
  return cp("--- błąd ---");
}

std::string WielkieLiteryAdresu(std::string_view tekst) {
  std::string wynik = MaleLitery(tekst);
  static const std::string przedrostki[] = {"ul. ", "pl. ",     "al. ", "sp. ",
                                            "s. ",  cp("św. "), "os. ", cp("oś. ")};
  bool przedrostek = false;
  for (const auto& p : przedrostki) {
    if (wynik.compare(0, p.size(), p) == 0) przedrostek = true;
  }
  const std::string male = wynik;
  auto literaLubCyfra = [&](size_t i) {
    return i < male.size() && (JestLitera(male[i]) || JestCyfra(male[i]));
  };
  const size_t dlugosc = male.size();
  for (size_t i = 0; i < dlugosc; ++i) {  // i = p - 1
    const char z = male[i];
    bool mala = false;
    if (i == 0 && przedrostek) mala = true;
    if (i + 2 == dlugosc) mala = true;
    if (i > 0 && JestLitera(z) && JestLitera(male[i - 1])) mala = true;
    if (i > 0 && !literaLubCyfra(i - 1) && !literaLubCyfra(i + 1) && (z == 'w' || z == 'z')) {
      mala = true;
    }
    if (!mala) wynik[i] = WielkaLitera(z);
  }
  static constexpr std::string_view rzymskie[] = {"ii", "iii", "iv", "vi", "xi", "ix", "xl", "xx"};
  for (auto r : rzymskie) ZamienTekst(r, WielkieLitery(r), wynik);
  // These undo what the Roman numerals capitalised ("Akademii"); a plain ZamienTekst
  // would skip them, pattern and replacement being the same text.
  ZamienBezWielkosci("mii", "mii", wynik);
  ZamienBezWielkosci("n/", "n/", wynik);
  return wynik;
}

namespace {

// Legal forms are written as the law spells them; proper case must not change them.
constexpr const char* kFormyPrawne[] = {
    "sp. z o.o.", "sp.z o.o.", "z o.o.", "s.a.", "sp. k.", "sp.k.",  "sp. j.", "sp.j.", "s.k.a.",
    "sp. p.",     "s.c.",      "gmbh",   "ag",   "kg",     "ohg",    "e.k.",   "ltd.",  "ltd",
    "llc",        "inc.",      "plc",    "b.v.", "n.v.",   "s.r.o.", "a.s.",   "sarl",  "s.a.r.l."};

bool ZnakSlowa(const std::string& t, size_t i) {
  return i < t.size() && (JestLitera(t[i]) || JestCyfra(t[i]));
}

}  // namespace

std::string WielkieLiteryNazwy(const std::string& tekst) {
  std::string wynik = WielkieLiteryAdresu(tekst);
  if (wynik.size() != tekst.size()) return wynik;
  const std::string male = MaleLitery(tekst);
  for (const std::string forma : kFormyPrawne) {
    for (size_t i = male.find(forma); i != std::string::npos; i = male.find(forma, i + 1)) {
      const size_t koniec = i + forma.size();
      // A whole word: "ag" in "Agata" is no legal form.
      if ((i > 0 && ZnakSlowa(male, i - 1) && ZnakSlowa(male, i)) ||
          (ZnakSlowa(male, koniec - 1) && ZnakSlowa(male, koniec)))
        continue;
      std::copy(tekst.begin() + static_cast<std::ptrdiff_t>(i),
                tekst.begin() + static_cast<std::ptrdiff_t>(koniec),
                wynik.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return wynik;
}

std::string Rzymska(int liczba) {
  if (liczba < 1 || liczba > 3998) return std::to_string(liczba);
  static constexpr struct {
    int wartosc;
    const char* znaki;
  } cyfry[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
               {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  std::string wynik;
  for (const auto& c : cyfry) {
    while (liczba >= c.wartosc) {
      wynik += c.znaki;
      liczba -= c.wartosc;
    }
  }
  return wynik;
}

int64_t ZaokraglijDoGroszy(int64_t kwota) {
  constexpr int64_t granica = 9'999'990'000;  // 999 999,00 zł
  if (kwota > granica || kwota % 10000 == 0) return kwota;
  // Halves towards plus infinity: floor((kwota + 50) / 100) * 100.
  int64_t grosze = (kwota + 50) / 100;
  if ((kwota + 50) % 100 < 0) --grosze;
  return grosze * 100;
}

std::string KwotaTekst(int64_t kwota) {
  return Formatuj(cp("%.2n zł"), Kwota{ZaokraglijDoGroszy(kwota)});
}

std::string KwotaLubNic(int64_t kwota) {
  return kwota == 0 ? std::string() : KwotaTekst(kwota);
}

std::string KwotaCzerwona(int64_t kwota) {
  if (kwota == 0) return {};
  if (kwota > 0) return KwotaTekst(kwota);
  return "<font color=\"clRed\">" + KwotaTekst(kwota) + "</font>";
}

}  // namespace drogowid
