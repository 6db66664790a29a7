#pragma once
// Little-endian fields inside the fixed-size finance blocks. The blocks are stored byte
// for byte in the car record, so the values are put together byte by byte, never by
// casting the buffer.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace drogowid::finanse {

template <typename T>
T CzytajLE(const unsigned char* p) {
  static_assert(sizeof(T) == 4 || sizeof(T) == 8);
  using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
  U u = 0;
  for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(p[i]) << (8 * i);
  return std::bit_cast<T>(u);
}

template <typename T>
void ZapiszLE(unsigned char* p, T wartosc) {
  static_assert(sizeof(T) == 4 || sizeof(T) == 8);
  using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
  const U u = std::bit_cast<U>(wartosc);
  for (size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

}  // namespace drogowid::finanse
