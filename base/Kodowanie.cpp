#include "base/Kodowanie.h"

#include <array>
#include <stdexcept>
#include <unordered_map>

namespace drogowid {
namespace {

// Code points of the bytes 0x80..0xFF, eight bytes a row.
// clang-format off
constexpr std::array<char16_t, 128> kGornaPolowa = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};
// clang-format on

const std::unordered_map<char32_t, unsigned char>& Odwrotna() {
  static const auto mapa = [] {
    std::unordered_map<char32_t, unsigned char> m;
    for (int i = 0; i < 128; ++i) m.emplace(kGornaPolowa[i], static_cast<unsigned char>(0x80 + i));
    return m;
  }();
  return mapa;
}

void DopiszUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 character at pos; returns false on malformed input.
bool CzytajUtf8(std::string_view s, size_t& pos, char32_t& c) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  int dalsze = 0;
  if (b0 < 0x80) {
    c = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    c = b0 & 0x1F;
    dalsze = 1;
  } else if ((b0 & 0xF0) == 0xE0) {
    c = b0 & 0x0F;
    dalsze = 2;
  } else if ((b0 & 0xF8) == 0xF0) {
    c = b0 & 0x07;
    dalsze = 3;
  } else {
    return false;
  }
  if (pos + dalsze >= s.size()) return false;
  for (int i = 1; i <= dalsze; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return false;
    c = (c << 6) | (b & 0x3F);
  }
  pos += dalsze + 1;
  return true;
}

}  // namespace

char32_t ZnakCp1250(unsigned char bajt) {
  return bajt < 0x80 ? char32_t{bajt} : char32_t{kGornaPolowa[bajt - 0x80]};
}

std::optional<unsigned char> BajtCp1250(char32_t znak) {
  if (znak < 0x80) return static_cast<unsigned char>(znak);
  const auto& m = Odwrotna();
  const auto it = m.find(znak);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

std::string Cp1250NaUtf8(std::string_view cp1250) {
  std::string out;
  out.reserve(cp1250.size() + cp1250.size() / 4);
  for (const char ch : cp1250) DopiszUtf8(out, ZnakCp1250(static_cast<unsigned char>(ch)));
  return out;
}

std::optional<std::string> Utf8NaCp1250(std::string_view utf8, std::string* niepasujacy) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const size_t start = pos;
    char32_t c = 0;
    if (!CzytajUtf8(utf8, pos, c)) {
      if (niepasujacy) *niepasujacy = std::string(utf8.substr(start, 1));
      return std::nullopt;
    }
    const auto b = BajtCp1250(c);
    if (!b) {
      if (niepasujacy) *niepasujacy = std::string(utf8.substr(start, pos - start));
      return std::nullopt;
    }
    out += static_cast<char>(*b);
  }
  return out;
}

std::string cp(std::string_view utf8) {
  auto wynik = Utf8NaCp1250(utf8);
  if (!wynik) throw std::logic_error("literal outside Windows-1250: " + std::string(utf8));
  return *std::move(wynik);
}

}  // namespace drogowid
