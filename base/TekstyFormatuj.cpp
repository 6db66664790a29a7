// The program's printf-like formatting. Amounts are formatted from their integer
// units, so a money text never goes through floating point.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "base/Kodowanie.h"
#include "base/Teksty.h"

namespace drogowid {
namespace {

constexpr int kNajdluzszyTekst = 1024;
constexpr int kNajwiecejMiejsc = 18;

struct BladFormatu {
  std::string komunikat;
};

// A number split into what the float types print: sign, whole digits, fraction digits.
struct Dziesietna {
  bool ujemna = false;
  std::string calosc;
  std::string ulamek;
};

Dziesietna ZKwoty(int64_t kwota, int miejsca) {
  Dziesietna d;
  uint64_t modul = kwota < 0 ? 0 - static_cast<uint64_t>(kwota) : static_cast<uint64_t>(kwota);
  // Four decimals are held; fewer are rounded half away from zero.
  int dzielnikPotega = 4 - miejsca;
  uint64_t jednostki = modul;
  int zapisane = 4;
  if (dzielnikPotega > 0) {
    uint64_t dzielnik = 1;
    for (int i = 0; i < dzielnikPotega; ++i) dzielnik *= 10;
    jednostki = modul / dzielnik;
    if ((modul % dzielnik) * 2 >= dzielnik) ++jednostki;
    zapisane = miejsca;
  }
  std::string cyfry = std::to_string(jednostki);
  if (static_cast<int>(cyfry.size()) <= zapisane) {
    cyfry.insert(0, static_cast<size_t>(zapisane) + 1 - cyfry.size(), '0');
  }
  d.calosc = cyfry.substr(0, cyfry.size() - static_cast<size_t>(zapisane));
  d.ulamek = cyfry.substr(cyfry.size() - static_cast<size_t>(zapisane));
  if (miejsca > zapisane) d.ulamek.append(static_cast<size_t>(miejsca - zapisane), '0');
  d.ujemna = kwota < 0 && jednostki != 0;
  return d;
}

// Like the suite: the value taken to 18 significant digits, then rounded to the
// decimals half away from zero (so 0,125 gives 0,13, not the binary tie's 0,12).
Dziesietna ZLiczby(double liczba, int miejsca) {
  Dziesietna d;
  char bufor[64];
  std::snprintf(bufor, sizeof bufor, "%.17e", std::fabs(liczba));
  std::string cyfry(1, bufor[0]);
  const char* p = bufor + 2;
  while (*p && *p != 'e') cyfry += *p++;
  int calkowite = (*p ? std::atoi(p + 1) : 0) + 1;  // digits before the point
  if (calkowite <= 0) {
    cyfry.insert(0, static_cast<size_t>(1 - calkowite), '0');
    calkowite = 1;
  }
  const size_t zachowane = static_cast<size_t>(calkowite + miejsca);
  if (cyfry.size() > zachowane) {
    const bool wGore = cyfry[zachowane] >= '5';
    cyfry.resize(zachowane);
    if (wGore) {
      size_t i = zachowane;
      while (i > 0 && cyfry[i - 1] == '9') cyfry[--i] = '0';
      if (i == 0) {
        cyfry.insert(0, 1, '1');
        ++calkowite;
      } else {
        ++cyfry[i - 1];
      }
    }
  } else {
    cyfry.append(zachowane - cyfry.size(), '0');
  }
  d.calosc = cyfry.substr(0, static_cast<size_t>(calkowite));
  d.calosc.erase(0, std::min(d.calosc.find_first_not_of('0'), d.calosc.size() - 1));
  d.ulamek = cyfry.substr(static_cast<size_t>(calkowite));
  d.ujemna = std::signbit(liczba) && cyfry.find_first_not_of('0') != std::string::npos;
  return d;
}

std::string Grupuj(const std::string& calosc) {
  std::string wynik;
  const size_t n = calosc.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) wynik += SeparatorTysiecy;
    wynik += calosc[i];
  }
  return wynik;
}

std::string Zloz(const Dziesietna& d, bool grupuj, const char* waluta) {
  std::string wynik = d.ujemna ? "-" : "";
  wynik += grupuj ? Grupuj(d.calosc) : d.calosc;
  if (!d.ulamek.empty()) wynik += SeparatorDziesietny + d.ulamek;
  if (waluta) wynik += waluta;
  return wynik;
}

// Scientific ("1,2345E+003") and general forms, for floating-point values only.
std::string Naukowa(double liczba, int precyzja) {
  char bufor[64];
  std::snprintf(bufor, sizeof bufor, "%.*E", precyzja - 1, liczba);
  std::string tekst = bufor;
  const auto e = tekst.find('E');
  if (e == std::string::npos) return tekst;  // INF, NAN
  std::string mantysa = tekst.substr(0, e);
  for (char& z : mantysa) {
    if (z == '.') z = SeparatorDziesietny;
  }
  std::string wykladnik = tekst.substr(e + 2);
  if (wykladnik.size() < 3) wykladnik.insert(0, 3 - wykladnik.size(), '0');
  return mantysa + "E" + tekst[e + 1] + wykladnik;
}

std::string Ogolna(double liczba, int precyzja) {
  if (!std::isfinite(liczba)) return Naukowa(liczba, precyzja);
  if (liczba != 0) {
    const int rzad = static_cast<int>(std::floor(std::log10(std::fabs(liczba))));
    if (rzad >= precyzja || std::fabs(liczba) < 0.00001) {
      std::string tekst = Naukowa(liczba, precyzja);
      // Trailing zeros of the mantissa go.
      const auto e = tekst.find('E');
      auto koniec = tekst.find_last_not_of('0', e - 1);
      if (tekst[koniec] == SeparatorDziesietny) --koniec;
      return tekst.substr(0, koniec + 1) + tekst.substr(e);
    }
  }
  char bufor[400];
  std::snprintf(bufor, sizeof bufor, "%.*G", precyzja, liczba);
  std::string tekst = bufor;
  for (char& z : tekst) {
    if (z == '.') z = SeparatorDziesietny;
  }
  return tekst;
}

std::string Hex(uint64_t liczba) {
  static constexpr char cyfry[] = "0123456789ABCDEF";
  std::string wynik;
  do {
    wynik.insert(wynik.begin(), cyfry[liczba % 16]);
    liczba /= 16;
  } while (liczba != 0);
  return wynik;
}

// Negative 32-bit values print as their 32-bit pattern, like the suite's integers.
uint64_t BezZnaku(const ArgumentFormatu& a) {
  const int64_t v = a.calkowita();
  if (!a.bezZnaku() && v < 0 && v >= INT32_MIN) {
    return static_cast<uint32_t>(static_cast<int32_t>(v));
  }
  return static_cast<uint64_t>(v);
}

void Uzupelnij(std::string& cyfry, int precyzja) {
  if (precyzja > static_cast<int>(cyfry.size())) {
    cyfry.insert(0, static_cast<size_t>(precyzja) - cyfry.size(), '0');
  }
}

class Formater {
 public:
  Formater(std::string_view format, const std::vector<ArgumentFormatu>& argumenty)
      : format_(format), argumenty_(argumenty) {}

  std::string Wynik() {
    std::string wynik;
    size_t i = 0;
    while (i < format_.size()) {
      const char z = format_[i++];
      if (z != '%') {
        wynik += z;
        continue;
      }
      if (i >= format_.size()) Zly();
      if (format_[i] == '%') {
        wynik += '%';
        ++i;
        continue;
      }
      wynik += Pole(i);
    }
    return wynik;
  }

 private:
  [[noreturn]] void Zly() const {
    throw BladFormatu{"Format '" + std::string(format_) +
                      "' invalid or incompatible with argument"};
  }

  const ArgumentFormatu& Nastepny() {
    if (nastepny_ >= argumenty_.size()) {
      throw BladFormatu{"No argument for format '" + std::string(format_) + "'"};
    }
    return argumenty_[nastepny_++];
  }

  // Digits, or "*" taking an integer argument; -1 when absent.
  int Liczba(size_t& i) {
    if (i < format_.size() && format_[i] == '*') {
      ++i;
      const ArgumentFormatu& a = Nastepny();
      if (a.rodzaj() != ArgumentFormatu::Rodzaj::Calkowita) Zly();
      return static_cast<int>(std::min<int64_t>(std::max<int64_t>(a.calkowita(), 0), 100000));
    }
    if (i >= format_.size() || !JestCyfra(format_[i])) return -1;
    int liczba = 0;
    while (i < format_.size() && JestCyfra(format_[i])) {
      liczba = std::min(liczba * 10 + (format_[i] - '0'), 100000);
      ++i;
    }
    return liczba;
  }

  std::string Pole(size_t& i) {
    int liczba = Liczba(i);
    if (i < format_.size() && format_[i] == ':') {
      if (liczba < 0) liczba = 0;
      nastepny_ = static_cast<size_t>(liczba);
      ++i;
      liczba = -1;
    }
    bool doLewej = false;
    if (liczba < 0 && i < format_.size() && format_[i] == '-') {
      doLewej = true;
      ++i;
    }
    const int szerokosc = liczba >= 0 ? liczba : Liczba(i);
    int precyzja = -1;
    if (i < format_.size() && format_[i] == '.') {
      ++i;
      precyzja = Liczba(i);
      if (precyzja < 0) precyzja = 0;
    }
    if (i >= format_.size()) Zly();
    const char typ = static_cast<char>(MalaLitera(format_[i++]));
    std::string tekst = Wartosc(typ, precyzja);
    if (szerokosc > static_cast<int>(tekst.size())) {
      const std::string odstep(static_cast<size_t>(szerokosc) - tekst.size(), ' ');
      tekst = doLewej ? tekst + odstep : odstep + tekst;
    }
    return tekst;
  }

  std::string Wartosc(char typ, int precyzja) {
    using R = ArgumentFormatu::Rodzaj;
    const ArgumentFormatu& a = Nastepny();
    switch (typ) {
      case 'd': {
        if (a.rodzaj() != R::Calkowita) Zly();
        const bool ujemna = !a.bezZnaku() && a.calkowita() < 0;
        std::string cyfry = a.bezZnaku() ? std::to_string(static_cast<uint64_t>(a.calkowita()))
                                         : std::to_string(a.calkowita());
        if (ujemna) cyfry.erase(0, 1);
        Uzupelnij(cyfry, precyzja);
        return ujemna ? "-" + cyfry : cyfry;
      }
      case 'u': {
        if (a.rodzaj() != R::Calkowita) Zly();
        std::string cyfry = std::to_string(BezZnaku(a));
        Uzupelnij(cyfry, precyzja);
        return cyfry;
      }
      case 'x':
      case 'p': {
        if (a.rodzaj() != R::Calkowita) Zly();
        std::string cyfry = Hex(BezZnaku(a));
        Uzupelnij(cyfry, typ == 'p' ? 8 : precyzja);
        return cyfry;
      }
      case 's': {
        if (a.rodzaj() != R::Tekst) Zly();
        std::string tekst = static_cast<int>(a.tekst().size()) > kNajdluzszyTekst
                                ? Skroc(kNajdluzszyTekst, a.tekst())
                                : a.tekst();
        if (precyzja >= 0 && precyzja < static_cast<int>(tekst.size())) {
          tekst.resize(static_cast<size_t>(precyzja));
        }
        return tekst;
      }
      case 'f':
      case 'n':
      case 'm': {
        const int miejsca = std::min(precyzja < 0 ? 2 : precyzja, kNajwiecejMiejsc);
        Dziesietna d;
        if (a.rodzaj() == R::Pieniadze) {
          d = ZKwoty(a.calkowita(), miejsca);
        } else if (a.rodzaj() == R::Zmiennoprzecinkowa) {
          if (!std::isfinite(a.zmiennoprzecinkowa())) return Naukowa(a.zmiennoprzecinkowa(), 15);
          d = ZLiczby(a.zmiennoprzecinkowa(), miejsca);
        } else {
          Zly();
        }
        return Zloz(d, typ != 'f', typ == 'm' ? " z\xB3" : nullptr);
      }
      case 'e':
      case 'g': {
        double liczba = 0;
        if (a.rodzaj() == R::Pieniadze) {
          liczba = static_cast<double>(a.calkowita()) / 10000.0;
        } else if (a.rodzaj() == R::Zmiennoprzecinkowa) {
          liczba = a.zmiennoprzecinkowa();
        } else {
          Zly();
        }
        const int cyfry = std::clamp(precyzja < 0 ? 15 : precyzja, 1, kNajwiecejMiejsc);
        return typ == 'e' ? Naukowa(liczba, cyfry) : Ogolna(liczba, cyfry);
      }
      default:
        Zly();
    }
  }

  std::string_view format_;
  const std::vector<ArgumentFormatu>& argumenty_;
  size_t nastepny_ = 0;
};

}  // namespace

std::optional<std::string> FormatujLubNic(std::string_view format,
                                          const std::vector<ArgumentFormatu>& argumenty,
                                          std::string* blad) {
  try {
    return Formater(format, argumenty).Wynik();
  } catch (const BladFormatu& b) {
    if (blad) *blad = b.komunikat;
  } catch (const std::exception& b) {
    if (blad) *blad = b.what();
  }
  return std::nullopt;
}

std::string FormatujListe(std::string_view format, const std::vector<ArgumentFormatu>& argumenty) {
  std::string blad;
  if (auto wynik = FormatujLubNic(format, argumenty, &blad)) return *wynik;
  return blad + "\r\n" + std::string(format);
}

}  // namespace drogowid
