// Conversions for mail and printouts: the address rule, Polish letters between code
// pages, mark-up to plain text and the placeholders of printout templates.

#include "store/Konwersje.h"

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <string_view>
#include <utility>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/Ustawienia.h"

namespace drogowid {
namespace {

// The eighteen Polish letters (Ą ą Ć ć Ę ę Ł ł Ń ń Ó ó Ś ś Ź ź Ż ż) in each encoding.
constexpr unsigned char kLitery[7][18] = {
    {0x41, 0x61, 0x43, 0x63, 0x45, 0x65, 0x4C, 0x6C, 0x4E, 0x6E, 0x4F, 0x6F, 0x53, 0x73, 0x5A, 0x7A,
     0x5A, 0x7A},
    {0xA4, 0xA5, 0x8F, 0x86, 0xA8, 0xA9, 0x9D, 0x88, 0xE3, 0xE4, 0xE0, 0xA2, 0x97, 0x98, 0x8D, 0xAB,
     0xBD, 0xBE},
    {0x8F, 0x86, 0x95, 0x8D, 0x90, 0x91, 0x9C, 0x92, 0xA5, 0xA4, 0xA3, 0xA2, 0x98, 0x9E, 0xA0, 0xA6,
     0xA1, 0xA7},
    {0xA5, 0xB9, 0xC6, 0xE6, 0xCA, 0xEA, 0xA3, 0xB3, 0xD1, 0xF1, 0xD3, 0xF3, 0x8C, 0x9C, 0x8F, 0x9F,
     0xAF, 0xBF},
    {0x80, 0x90, 0x81, 0x91, 0x82, 0x92, 0x83, 0x93, 0x84, 0x94, 0x85, 0x95, 0x86, 0x96, 0x88, 0x98,
     0x87, 0x97},
    {0x80, 0x89, 0x81, 0x8A, 0x82, 0x8B, 0x83, 0x8C, 0x84, 0x8D, 0x85, 0x8E, 0x86, 0x8F, 0x88, 0x91,
     0x87, 0x90},
    {0xA1, 0xB1, 0xC6, 0xE6, 0xCA, 0xEA, 0xA3, 0xB3, 0xD1, 0xF1, 0xD3, 0xF3, 0xA6, 0xB6, 0xAC, 0xBC,
     0xAF, 0xBF},
};

// Removes every block from `poczatek` to the end of `koniec` (ignoring case), at most
// `najwiecej` of them; a start without an end stays.
void UsunBloki(std::string_view poczatek, std::string_view koniec, std::string& tekst,
               int najwiecej) {
  const std::string p = WielkieLitery(poczatek);
  const std::string k = WielkieLitery(koniec);
  const std::string wielki = WielkieLitery(tekst);
  std::string wynik;
  size_t od = 0;
  for (int i = 0; i < najwiecej; ++i) {
    const size_t start = wielki.find(p, od);
    if (start == std::string::npos) break;
    const size_t stop = wielki.find(k, start + p.size());
    if (stop == std::string::npos) break;
    wynik.append(tekst, od, start - od);
    od = stop + k.size();
  }
  if (od == 0) return;
  wynik.append(tekst, od);
  tekst = std::move(wynik);
}

std::string SciezkaProgramu() {
  std::error_code blad;
  const auto sciezka = std::filesystem::read_symlink("/proc/self/exe", blad);
  if (blad) return {};
  const std::string utf8 = sciezka.string();
  return Utf8NaCp1250(utf8).value_or(utf8);
}

}  // namespace

// Kept in the settings rather than in the code, so that they can change without a new
// version of the program.
std::string OdrzucanaDomenaPoczty() {
  return ReadSetting("Poczta", "Odrzucana domena", "@poczta.fm");
}

std::string AdresProducenta() {
  return ReadSetting("Poczta", "Adres producenta", "kontakt@studioqpd.invalid");
}

bool PoprawnyEmail(const std::string& tekst) {
  const std::string adres = MaleLitery(Przyciety(tekst));
  const std::string domena = MaleLitery(Przyciety(OdrzucanaDomenaPoczty()));
  return adres.size() > 3 && adres.find('@') != std::string::npos &&
         adres.find('.') != std::string::npos && adres.find(' ') == std::string::npos &&
         adres.find(',') == std::string::npos &&
         (domena.empty() || adres.find(domena) == std::string::npos) && adres.back() != '.';
}

std::string KonwertujPolskieLitery(int z, int na, const std::string& tekst) {
  if (z == na || tekst.empty() || z < 1 || z > 7 || na < 1 || na > 7) return tekst;
  std::array<unsigned char, 256> mapa{};
  for (int i = 0; i < 256; ++i) mapa[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
  for (int i = 0; i < 18; ++i) mapa[kLitery[z - 1][i]] = kLitery[na - 1][i];
  std::string wynik = tekst;
  for (char& znak : wynik) znak = static_cast<char>(mapa[static_cast<unsigned char>(znak)]);
  return wynik;
}

std::string HtmlNaTekst(const std::string& tekst, bool zachowajFormat) {
  std::string t = tekst;
  if (!zachowajFormat) {
    ZamienTekst("<hr>", "\r\n-\r\n", t);
    ZamienTekst("<BR>", "<br>", t);
    ZamienTekst("<br><br>", "\r\n.\r\n", t);
    ZamienTekst("<br>", "\r\n", t);
    ZamienTekst("<ind", "\t<", t);
  }
  constexpr int kNajwiecejBlokow = 2048;
  UsunBloki("<HEAD", "</HEAD>", t, kNajwiecejBlokow);
  UsunBloki("<FORM", "</FORM>", t, kNajwiecejBlokow);
  UsunBloki("<SCRIPT>", "</SCRIPT>", t, kNajwiecejBlokow);
  UsunBloki("<!--&JAVASCRIPT>", "<!--&/JAVASCRIPT", t, kNajwiecejBlokow);
  static constexpr std::string_view znaczniki[] = {"<b>",  "<i>",  "<u>", "<hr>",
                                                   "</b>", "</i>", "</u>"};
  if (zachowajFormat) {
    for (size_t i = 0; i < 7; ++i) ZamienTekst(znaczniki[i], std::string(1, char(i + 1)), t);
  }
  UsunBloki("<", ">", t, INT_MAX);
  if (zachowajFormat) {
    for (size_t i = 0; i < 7; ++i) ZamienTekst(std::string(1, char(i + 1)), znaczniki[i], t);
  }
  ZamienTekst("&nbsp;", " ", t);
  ZamienTekst("&lt;", "<", t);
  ZamienTekst("&gt;", ">", t);
  ZamienTekst("&pound;", "&", t);
  ZamienTekst("&copy;", "(c)", t);
  ZamienTekst("&para;", "\r\n", t);
  ZamienTekst("       ", " ", t);
  ZamienTekst("   ", " ", t);
  ZamienTekst("  ", " ", t);
  ZamienTekst("\r\n.", "\r\n   ", t);
  ZamienTekst("\r\n_", "\r\n   ", t);
  ZamienTekst("\r\n\r\n\r\n", "\r\n\r\n", t);
  return t;
}

void WstawZmienne(std::string& tekst) {
  const std::string dzis = DataSlownie(Dzis());
  // The long date goes before "*DATA", whose "#" form would otherwise eat the start of
  // "#*DATADŁUGA".
  const std::pair<std::string, std::string> zmienne[] = {
      {"*f7", "<font size=\"7\">"},
      {"*f8", "<font size=\"8\">"},
      {"*f10", "<font size=\"10\">"},
      {"*f12", "<font size=\"12\">"},
      {cp("*DATADŁUGA"), DataDlugo(Dzis())},
      {"*DATA", dzis},
      {"DATA", dzis},
      {"*PATH", SciezkaProgramu()},
  };
  for (const auto& [nazwa, wartosc] : zmienne) {
    ZamienTekst("[" + nazwa + "]", wartosc, tekst);
    ZamienTekst("#" + nazwa, wartosc, tekst);
  }
}

std::string BezpiecznyAdresWWW(const std::string& tekst) {
  const std::string t = Przyciety(tekst);
  if (t.size() < 4 || t.find(' ') != std::string::npos || t.find(',') != std::string::npos)
    Blad("Wpisz poprawny adres strony internetowej!");
  std::string adres = t;
  const auto dwukropek = t.find(':');
  const bool zeSchematem =
      dwukropek != std::string::npos &&
      std::all_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(dwukropek),
                  [](char z) {
                    return (JestLitera(z) && static_cast<unsigned char>(z) < 0x80) ||
                           JestCyfra(z) || z == '+' || z == '-' || z == '.';
                  }) &&
      t.compare(dwukropek, 3, "://") == 0;
  if (zeSchematem) {
    const std::string schemat = MaleLitery(t.substr(0, dwukropek));
    if (schemat != "http" && schemat != "https") adres.clear();
  } else if (dwukropek != std::string::npos && t.find('/') > dwukropek && t.find('.') > dwukropek) {
    adres.clear();  // "file:", "javascript:", "c:..." and the like
  } else {
    adres = "http://" + t;
  }
  // The host: letters, digits, dots, hyphens and a port; never a path or a drive.
  const auto poczatek = adres.find("://");
  const std::string host =
      poczatek == std::string::npos
          ? ""
          : adres.substr(poczatek + 3, adres.find_first_of("/?#", poczatek + 3) - poczatek - 3);
  const bool dobryHost =
      !host.empty() && host.front() != '.' && std::all_of(host.begin(), host.end(), [](char z) {
        return JestLitera(z) || JestCyfra(z) || z == '.' || z == '-' || z == ':';
      });
  if (adres.empty() || !dobryHost || std::any_of(adres.begin(), adres.end(), [](char z) {
        return static_cast<unsigned char>(z) < 0x20 || z == '\\';
      }))
    Blad(cp("Otwieram tylko adresy stron internetowych (http:// lub https://)."));
  return adres;
}

}  // namespace drogowid
