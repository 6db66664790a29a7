#pragma once
// Stand-in for the text helpers until they are in the tree.

#include <string>
#include <string_view>

namespace drogowid::ustawienia_tekst {

inline char Mala(char z) {
  const auto b = static_cast<unsigned char>(z);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  switch (b) {
    case 0x8A:
    case 0x8C:
    case 0x8D:
    case 0x8E:
    case 0x8F:
      return static_cast<char>(b + 0x10);
    case 0xA3:
      return '\xB3';
    case 0xA5:
      return '\xB9';
    case 0xAA:
      return '\xBA';
    case 0xAF:
      return '\xBF';
    case 0xBC:
      return '\xBE';
    default:
      break;
  }
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
  return z;
}

inline std::string MaleLitery(std::string_view t) {
  std::string w(t);
  for (auto& z : w) z = Mala(z);
  return w;
}

inline bool TenSamTekst(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Mala(a[i]) != Mala(b[i])) return false;
  return true;
}

inline bool Zawiera(std::string_view czesc, std::string_view tekst) {
  return MaleLitery(tekst).find(MaleLitery(czesc)) != std::string::npos;
}

inline std::string TekstDoHtml(std::string_view t) {
  std::string w;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
      w += "<br>";
      ++i;
    } else if (static_cast<unsigned char>(t[i]) < 32) {
      w += ' ';
    } else {
      w += t[i];
    }
  }
  return w;
}

}  // namespace drogowid::ustawienia_tekst

#include <cstdio>
#include "app/Daty.h"

namespace drogowid::ustawienia_tekst {

// "dddd, d mmmmm yyyy h:mm:ss" with the Polish day name and genitive month.
inline std::string DataDlugaZCzasem(double data) {
  static const char* dni[] = {"niedziela",
                              "poniedzia\xB3"
                              "ek",
                              "wtorek",
                              "\x9Croda",
                              "czwartek",
                              "pi\xB9tek",
                              "sobota"};
  static const char* mies[] = {"stycznia",
                               "lutego",
                               "marca",
                               "kwietnia",
                               "maja",
                               "czerwca",
                               "lipca",
                               "sierpnia",
                               "wrze\x9Cnia",
                               "pa\x9F"
                               "dziernika",
                               "listopada",
                               "grudnia"};
  int r, m, d, g, mi, s, ms;
  DekodujDate(data, r, m, d);
  DekodujCzas(data, g, mi, s, ms);
  long long dzien = static_cast<long long>(data);
  if (data < 0 && data != static_cast<double>(dzien)) --dzien;
  const int dt = static_cast<int>(((dzien + 6) % 7 + 7) % 7);  // day 1 was a Sunday
  char buf[128];
  std::snprintf(buf, sizeof buf, "%s, %d %s %d %d:%02d:%02d", dni[dt], d, mies[(m - 1) % 12], r, g,
                mi, s);
  return buf;
}

}  // namespace drogowid::ustawienia_tekst
