// Date and time texts from our own Polish tables (the names, "-" as the date
// separator), so that they do not depend on the machine's locale.

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"

namespace drogowid {
namespace {

// The Polish locale's own formats, with "/" for the date separator.
constexpr std::string_view kKrotkaData = "yyyy/mm/dd";
constexpr std::string_view kDlugaData = "d mmmm yyyy";
constexpr std::string_view kKrotkiCzas = "hh:mm";
constexpr std::string_view kDlugiCzas = "hh:mm:ss";

const std::string kPusty;

const std::string& ZTablicy(const std::vector<std::string>& tablica, int indeks) {
  if (indeks < 1 || indeks > static_cast<int>(tablica.size())) return kPusty;
  return tablica[static_cast<size_t>(indeks - 1)];
}

std::vector<std::string> Tablica(std::initializer_list<const char*> utf8) {
  std::vector<std::string> wynik;
  for (const char* t : utf8) wynik.push_back(cp(t));
  return wynik;
}

std::string Cyfry(int liczba, int ile) {
  return Formatuj("%.*d", ile, liczba);
}

struct CzesciDaty {
  int rok = 0, miesiac = 0, dzien = 0, godzina = 0, minuta = 0, sekunda = 0, ms = 0,
      dzienTygodnia = 0;
};

bool ZaczynaSieOd(std::string_view format, size_t i, std::string_view wzor) {
  return format.size() - i >= wzor.size() && TenSamTekst(format.substr(i, wzor.size()), wzor);
}

// Whether an "am/pm" code follows the hour (before the next hour code).
bool Zegar12(std::string_view format, size_t i) {
  bool cudzyslow = false;
  for (; i < format.size(); ++i) {
    const char z = format[i];
    if (z == '\'' || z == '"') cudzyslow = !cudzyslow;
    if (cudzyslow) continue;
    if (z == 'h' || z == 'H') return false;
    if ((z == 'a' || z == 'A') &&
        (ZaczynaSieOd(format, i, "am/pm") || ZaczynaSieOd(format, i, "a/p") ||
         ZaczynaSieOd(format, i, "ampm"))) {
      return true;
    }
  }
  return false;
}

void FormatujKody(std::string_view format, const CzesciDaty& c, double data, std::string& wynik,
                  int glebokosc) {
  if (glebokosc > 2) return;
  char ostatni = 0;
  size_t i = 0;
  while (i < format.size()) {
    const char znak = format[i];
    char token = WielkaLitera(znak);
    if (token >= 'A' && token <= 'Z') {
      if (token == 'M' && ostatni == 'H') token = 'N';
      ostatni = token;
    }
    size_t ile = 1;
    while (i + ile < format.size() && format[i + ile] == znak) ++ile;
    const int n = static_cast<int>(ile);
    switch (token) {
      case 'Y':
        wynik += n <= 2 ? Cyfry(c.rok % 100, 2) : Cyfry(c.rok, 4);
        break;
      case 'M':
        if (n <= 2) {
          wynik += Cyfry(c.miesiac, n);
        } else {
          wynik += n == 3 ? NazwaMiesiacaKrotka(c.miesiac) : NazwaMiesiaca(c.miesiac);
        }
        break;
      case 'D':
        if (n <= 2) {
          wynik += Cyfry(c.dzien, n);
        } else if (n == 3) {
          wynik += NazwaDniaKrotka(c.dzienTygodnia);
        } else if (n == 4) {
          wynik += NazwaDnia(c.dzienTygodnia);
        } else {
          FormatujKody(n == 5 ? kKrotkaData : kDlugaData, c, data, wynik, glebokosc + 1);
        }
        break;
      case 'H': {
        int godzina = c.godzina;
        if (Zegar12(format, i + ile)) {
          if (godzina == 0) {
            godzina = 12;
          } else if (godzina > 12) {
            godzina -= 12;
          }
        }
        wynik += Cyfry(godzina, std::min(n, 2));
        break;
      }
      case 'N':
        wynik += Cyfry(c.minuta, std::min(n, 2));
        break;
      case 'S':
        wynik += Cyfry(c.sekunda, std::min(n, 2));
        break;
      case 'Z':
        wynik += Cyfry(c.ms, std::min(n, 3));
        break;
      case 'T':
        FormatujKody(n == 1 ? kKrotkiCzas : kDlugiCzas, c, data, wynik, glebokosc + 1);
        break;
      case 'C':
        FormatujKody(kKrotkaData, c, data, wynik, glebokosc + 1);
        if (c.godzina || c.minuta || c.sekunda || c.ms) {
          wynik += ' ';
          FormatujKody(kDlugiCzas, c, data, wynik, glebokosc + 1);
        }
        ile = 1;
        break;
      case 'A':
        ile = 1;
        if (ZaczynaSieOd(format, i, "am/pm")) {
          wynik += format.substr(c.godzina >= 12 ? i + 3 : i, 2);
          ile = 5;
        } else if (ZaczynaSieOd(format, i, "a/p")) {
          wynik += format[c.godzina >= 12 ? i + 2 : i];
          ile = 3;
        } else if (ZaczynaSieOd(format, i, "ampm")) {
          ile = 4;  // the Polish locale has no am/pm texts
        } else {
          wynik += znak;
        }
        break;
      case '/':
        wynik.append(ile, SeparatorDaty);
        break;
      case ':':
        wynik.append(ile, SeparatorCzasu);
        break;
      case '\'':
      case '"': {
        const size_t koniec = format.find(znak, i + 1);
        if (koniec == std::string_view::npos) {
          wynik += format.substr(i + 1);
          ile = format.size() - i;
        } else {
          wynik += format.substr(i + 1, koniec - i - 1);
          ile = koniec + 1 - i;
        }
        break;
      }
      default:
        wynik.append(ile, znak);
        break;
    }
    i += ile;
  }
}

std::string FormatujCzesci(std::string_view format, double data) {
  CzesciDaty c;
  DekodujDate(data, c.rok, c.miesiac, c.dzien);
  DekodujCzas(data, c.godzina, c.minuta, c.sekunda, c.ms);
  c.dzienTygodnia = DzienTygodnia(data);
  std::string wynik;
  FormatujKody(format, c, data, wynik, 0);
  return wynik;
}

void ZamienPierwszy(std::string& tekst, std::string_view wzor, const std::string& zamiennik) {
  const size_t p = tekst.find(wzor);
  if (p != std::string::npos) tekst.replace(p, wzor.size(), zamiennik);
}

std::string Znaczniki(const std::string& tekst, const char* przed, const char* po) {
  return przed + tekst + po;
}

}  // namespace

int DzienTygodnia(double data) {
  if (!PoprawnyDzien(data)) return 0;
  const auto dni = static_cast<long long>(std::floor(data));
  return static_cast<int>(((dni + 6) % 7 + 7) % 7) + 1;
}

const std::string& NazwaDnia(int dzienTygodnia) {
  static const auto t =
      Tablica({"niedziela", "poniedziałek", "wtorek", "środa", "czwartek", "piątek", "sobota"});
  return ZTablicy(t, dzienTygodnia);
}

const std::string& NazwaDniaKrotka(int dzienTygodnia) {
  static const auto t = Tablica({"N", "Pn", "Wt", "Śr", "Cz", "Pt", "So"});
  return ZTablicy(t, dzienTygodnia);
}

const std::string& NazwaMiesiaca(int miesiac) {
  static const auto t =
      Tablica({"styczeń", "luty", "marzec", "kwiecień", "maj", "czerwiec", "lipiec", "sierpień",
               "wrzesień", "październik", "listopad", "grudzień"});
  return ZTablicy(t, miesiac);
}

const std::string& NazwaMiesiacaKrotka(int miesiac) {
  static const auto t =
      Tablica({"sty", "lut", "mar", "kwi", "maj", "cze", "lip", "sie", "wrz", "paź", "lis", "gru"});
  return ZTablicy(t, miesiac);
}

const std::string& NazwaMiesiacaDopelniacz(int miesiac) {
  static const auto t =
      Tablica({"stycznia", "lutego", "marca", "kwietnia", "maja", "czerwca", "lipca", "sierpnia",
               "września", "października", "listopada", "grudnia"});
  return ZTablicy(t, miesiac);
}

std::string FormatujDate(const std::string& format, double data) {
  if (data == 0) return "-";
  int rok = 0, miesiac = 0, dzien = 0;
  DekodujDate(data, rok, miesiac, dzien);
  std::string f = format;
  if (miesiac >= 1 && miesiac <= 12) {
    ZamienPierwszy(f, "mmmmm", "\"" + NazwaMiesiacaDopelniacz(miesiac) + "\"");
  }
  ZamienPierwszy(f, "%r", "\"" + MaleLitery(Rzymska(miesiac)) + "\"");
  ZamienPierwszy(f, "%R", "\"" + Rzymska(miesiac) + "\"");
  std::string wynik = FormatujCzesci(f, data);
  for (char& z : wynik) {
    if (z == '#') z = '"';
    if (z == '`') z = '\'';
  }
  return wynik;
}

std::string DataDlugo(double data) {
  return MaleLitery(FormatujDate("dddd, d mmmmm yyyy", data));
}

std::string DataSlownie(double data) {
  return MaleLitery(FormatujDate("d mmmmm yyyy", data));
}

std::string DataDlugoZGodzina(double data) {
  return MaleLitery(FormatujDate("dddd, d mmmmm yyyy, h:mm", data));
}

std::string DataGodzina(double data) {
  // FormatujDate without its genitive, Roman and quote substitutions, which this format
  // has none of: the trip lists call it twice a row.
  // No date, or one no calendar has (read from a damaged or hostile file).
  if (data == 0 || !PoprawnyDzien(data)) return "-";
  return MaleLitery(FormatujCzesci("ddd, d mmm yyyy, h:mm", data));
}

std::string DataKrotko(double data) {
  if (data == 0 || !PoprawnyDzien(data)) return "-";
  return FormatujCzesci("d/mm/yyyy", data);
}

std::string DataKrotkoLubNic(double data) {
  return data == 0 ? std::string() : DataKrotko(data);
}

std::string DataCzerwona(double data) {
  const std::string tekst = DataKrotko(data);
  if (data > 0 && data < Dzis()) return Znaczniki(tekst, "<font color=\"clRed\">", "</font>");
  return tekst;
}

std::string DataTerminu(double data) {
  const std::string tekst = DataKrotko(data);
  const double dzis = Dzis();
  if (data < dzis) return Znaczniki(tekst, "<font color=\"clRed\"><b>", "</b></font>");
  if (data - 14 < dzis) return Znaczniki(tekst, "<font color=\"clNavy\"><b>", "</b></font>");
  return tekst;
}

std::string CzasTrwania(double wartosc) {
  if (!std::isfinite(wartosc) || std::fabs(wartosc) > 3e6) return "-";
  const double ulamek = wartosc - std::trunc(wartosc);
  if (ulamek == 0) return "-";
  int h = 0, m = 0, s = 0, ms = 0;
  DekodujCzas(wartosc, h, m, s, ms);
  return MaleLitery(FormatujCzesci(h || m || s ? "h:mm:ss" : "h:mm", wartosc));
}

std::string CzasTekst(double odstep) {
  int h = 0, m = 0, s = 0, ms = 0;
  DekodujCzas(odstep, h, m, s, ms);
  std::string wynik;
  if (h > 0) wynik += Formatuj("%d godz. ", h);
  if (m > 0) wynik += Formatuj("%d min. ", m);
  if (h != 0 || m != 0 || s >= 2) {
    wynik += Formatuj("%d sek. ", s);
  } else if (ms > 0) {
    int setne = (ms + 5) / 10;
    if (setne == 100) {  // 0,995 s is 1,00 s, not "0,100"
      ++s;
      setne = 0;
    }
    wynik += Formatuj("%d,%.02d sek. ", s, setne);
  } else {
    wynik += Formatuj("%d sek. ", s);  // 0 or exactly 1 second
  }
  Przytnij(wynik);
  return wynik;
}

std::string DataWzgledna(double data) {
  if (data == 0 || !PoprawnyDzien(data)) return "-";
  const auto d = static_cast<long long>(std::floor(data) - Dzis());
  const char* stale = nullptr;
  switch (d) {
    case 0:
      stale = "dzisiaj";
      break;
    case 1:
      stale = "jutro";
      break;
    case 2:
      stale = "pojutrze";
      break;
    case 7:
      stale = "za tydzień";
      break;
    case 14:
      stale = "za dwa tygodnie";
      break;
    case 21:
      stale = "za trzy tygodnie";
      break;
    case 28:
      stale = "za cztery tygodnie";
      break;
    case 30:
    case 31:
      stale = "za miesiąc";
      break;
    case -1:
      stale = "wczoraj";
      break;
    case -2:
      stale = "przedwczoraj";
      break;
    case -5:
    case -6:
      stale = "prawie tydzień temu";
      break;
    case -7:
      stale = "tydzień temu";
      break;
    case -8:
    case -9:
    case -10:
      stale = "ponad tydzień temu";
      break;
    case -11:
    case -12:
    case -13:
      stale = "prawie dwa tygodnie temu";
      break;
    case -14:
      stale = "dwa tygodnie temu";
      break;
    case -15:
    case -16:
    case -17:
      stale = "ponad dwa tygodnie temu";
      break;
    case -18:
    case -19:
    case -20:
      stale = "prawie trzy tygodnie temu";
      break;
    case -21:
      stale = "trzy tygodnie temu";
      break;
    case -28:
      stale = "cztery tygodnie temu";
      break;
    case -29:
      stale = "ponad cztery tygodnie temu";
      break;
    case -30:
    case -31:
      stale = "miesiąc temu";
      break;
    default:
      break;
  }
  if (stale) return cp(stale);
  static const std::string jeden = cp("miesiąc"), kilka = cp("miesiące"), wiele = cp("miesięcy");
  if (d < 0) {
    if (std::llabs(d / 30) > 1) return LiczbaZOdmiana("%d %s temu", jeden, kilka, wiele, -(d / 31));
    return Formatuj("%d dni temu", -d);
  }
  if (d / 30 > 1) return LiczbaZOdmiana("za %d %s", jeden, kilka, wiele, d / 31);
  return Formatuj("za %d dni", d);
}

}  // namespace drogowid
