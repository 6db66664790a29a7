#include "base/KodowaniePliku.h"

#include <algorithm>

namespace drogowid {
namespace {

// The length of the valid UTF-8 sequence at `i` (1 for ASCII), 0 when the byte starts none.
size_t SekwencjaUtf8(std::string_view t, size_t i) {
  const auto c = static_cast<unsigned char>(t[i]);
  // No overlong two-byte forms (C0, C1), nothing past U+10FFFF (F5 and above).
  const size_t dlugosc = c < 0x80                ? 1
                         : c >= 0xC2 && c < 0xE0 ? 2
                         : (c >> 4) == 14        ? 3
                         : c >= 0xF0 && c < 0xF5 ? 4
                                                 : 0;
  if (dlugosc == 0 || i + dlugosc > t.size()) return 0;
  for (size_t k = 1; k < dlugosc; ++k)
    if ((static_cast<unsigned char>(t[i + k]) >> 6) != 2) return 0;
  return dlugosc;
}

}  // namespace

KodowaniePliku ZgadnijKodowaniePliku(std::string_view t, bool znacznik) {
  KodowaniePliku k;
  size_t sekwencje = 0, obce = 0, pierwszyObcy = 0;
  for (size_t i = 0; i < t.size();) {
    const size_t d = SekwencjaUtf8(t, i);
    k.nieAscii |= static_cast<unsigned char>(t[i]) >= 0x80;
    if (d > 1) ++sekwencje;
    if (d == 0 && ++obce == 1) pierwszyObcy = i;
    i += d == 0 ? 1 : d;
  }
  if (obce == 0) {
    k.utf8 = true;
    return k;
  }
  if (znacznik || sekwencje > obce) {
    k.utf8 = true;
    k.zlyBajt = pierwszyObcy;
    return k;
  }
  static constexpr std::string_view kNieprzypisane = "\x81\x83\x88\x90\x98";
  for (size_t i = 0; i < t.size(); ++i)
    if (kNieprzypisane.find(t[i]) != std::string_view::npos) {
      k.zlyBajt = i;
      break;
    }
  return k;
}

int LiniaBajtu(std::string_view t, size_t poz) {
  return 1 + static_cast<int>(
                 std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(poz), '\n'));
}

}  // namespace drogowid
