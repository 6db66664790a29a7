// Writing a list window's grid to a file in the format its name chooses.
#include <string>
#include <vector>

#include "base/Teksty.h"
#include "journal/DziennikBlankora.h"
#include "store/Foldery.h"
#include "store/ZapisPliku.h"
#include "widgets/Znaczniki.h"

namespace drogowid {
namespace {

using Siatka = std::vector<std::vector<std::string>>;

std::string BezZnacznikow(const std::string& komorka) {
  std::string t = znaczniki::TekstBezZnacznikow(komorka);
  Przytnij(t);
  return t;
}

}  // namespace

std::string BezObrazkow(const std::string& komorka) {
  std::string wynik;
  size_t i = 0;
  while (i < komorka.size()) {
    const size_t start = PozycjaBezWielkosci("<img", komorka.substr(i));
    if (start == 0) {
      wynik += komorka.substr(i);
      break;
    }
    wynik += komorka.substr(i, start - 1);
    const size_t koniec = komorka.find('>', i + start - 1);
    if (koniec == std::string::npos) break;
    i = koniec + 1;
  }
  return Przyciety(wynik);
}

namespace {

std::string Html(const Siatka& s, const std::string& tytul, bool arkusz) {
  std::string w = arkusz ? "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
                           "xmlns=\"http://www.w3.org/TR/REC-html40\">\r\n"
                         : "<html>\r\n";
  w += "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">";
  w += "<title>" + ZnakiHtml(tytul) + "</title></head>\r\n<body>\r\n";
  w += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n";
  for (size_t r = 0; r < s.size(); ++r) {
    w += "<tr>";
    for (const auto& komorka : s[r]) {
      // A spreadsheet takes plain values; a page keeps the cells' own mark-up.
      const std::string tresc = arkusz ? ZnakiHtml(BezZnacznikow(komorka)) : BezObrazkow(komorka);
      w += r == 0 ? "<th>" + tresc + "</th>" : "<td>" + tresc + "</td>";
    }
    w += "</tr>\r\n";
  }
  w += "</table>\r\n</body>\r\n</html>\r\n";
  return w;
}

// The grid as lines of plain cells split by `separator`, each cell written by `komorka`.
template <typename F>
std::string Rozdzielone(const Siatka& s, char separator, F&& komorka) {
  std::string w;
  for (const auto& wiersz : s) {
    for (size_t k = 0; k < wiersz.size(); ++k) {
      if (k) w += separator;
      komorka(w, BezZnacznikow(wiersz[k]));
    }
    w += "\r\n";
  }
  return w;
}

std::string Csv(const Siatka& s) {
  return Rozdzielone(s, ',', [](std::string& w, const std::string& t) {
    if (t.find_first_of(",\"\r\n") == std::string::npos) {
      w += t;
      return;
    }
    w += '"';
    for (char z : t) {
      if (z == '"') w += '"';
      w += z;
    }
    w += '"';
  });
}

std::string Tekst(const Siatka& s) {
  return Rozdzielone(s, '\t', [](std::string& w, std::string t) {
    for (char& z : t)
      if (z == '\t' || z == '\r' || z == '\n') z = ' ';
    w += t;
  });
}

std::string RtfZnaki(const std::string& t) {
  static const char* cyfry = "0123456789abcdef";
  std::string w;
  for (size_t i = 0; i < t.size(); ++i) {
    const auto z = static_cast<unsigned char>(t[i]);
    if (z == '\\' || z == '{' || z == '}') {
      w += '\\';
      w += static_cast<char>(z);
    } else if (z == '\r') {
      if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
      w += "\\line ";
    } else if (z == '\n') {
      w += "\\line ";
    } else if (z >= 0x80) {
      w += "\\'";
      w += cyfry[z >> 4];
      w += cyfry[z & 15];
    } else {
      w += static_cast<char>(z);
    }
  }
  return w;
}

std::string Rtf(const Siatka& s, const std::string& tytul) {
  std::string w =
      "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n"
      "\\paperw16838\\paperh11906\\landscape\\margl720\\margr720\\margt720\\margb720\r\n"
      "\\f0\\fs16{\\b\\fs24 " +
      RtfZnaki(tytul) + "}\\par\r\n";
  for (size_t r = 0; r < s.size(); ++r) {
    w += "\\trowd\\trgaph60";
    const size_t kolumn = s[r].size();
    for (size_t k = 1; k <= kolumn; ++k)
      w += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" +
           std::to_string(15398 * k / std::max<size_t>(kolumn, 1));
    w += "\r\n";
    for (const auto& komorka : s[r])
      w += "\\pard\\intbl" + std::string(r == 0 ? "\\b " : " ") + RtfZnaki(BezZnacznikow(komorka)) +
           (r == 0 ? "\\b0" : "") + "\\cell ";
    w += "\\row\r\n";
  }
  w += "}\r\n";
  return w;
}

}  // namespace

void ZapiszSiatkeDoPliku(const std::string& plik, const Siatka& wiersze, const std::string& tytul,
                         KodowanieEksportu kodowanie) {
  const std::string nazwa = MaleLitery(NazwaZeSciezki(plik));
  std::string tresc;
  if (nazwa.find(".htm") != std::string::npos)
    tresc = Html(wiersze, tytul, false);
  else if (nazwa.find(".xls") != std::string::npos)
    tresc = Html(wiersze, tytul, true);
  else if (nazwa.find(".csv") != std::string::npos)
    tresc = BajtyEksportu(Csv(wiersze), {"", "csv", kodowanie, true});
  else if (nazwa.find(".doc") != std::string::npos)
    tresc = Rtf(wiersze, tytul);
  else
    tresc = BajtyEksportu(Tekst(wiersze), {"", "txt", kodowanie, false});
  ZapiszPlikBezpiecznie(DoSystemuPlikow(plik), tresc);
}

}  // namespace drogowid
