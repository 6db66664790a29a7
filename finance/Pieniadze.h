#pragma once
// Conversions of the finance calculators into money units (1/10000 zł).

#include <cstdint>

namespace drogowid {

// Value × 10000 rounded to the nearest unit, halves to even.
int64_t NaJednostki(long double wartosc);

// a ÷ b rounded to the nearest integer, halves to even; b must be positive.
int64_t PodzielPolowyDoParzystej(int64_t a, int64_t b);

}  // namespace drogowid
