#include "finance/Pieniadze.h"

#include <cmath>

namespace drogowid {

// llrint rounds in the current mode, which the program never changes from "to nearest,
// halves to even".
int64_t NaJednostki(long double wartosc) {
  return std::llrint(wartosc * 10000.0L);
}

int64_t PodzielPolowyDoParzystej(int64_t a, int64_t b) {
  int64_t q = a / b;
  int64_t r = a % b;  // same sign as a
  if (r < 0) {
    --q;
    r += b;
  }
  // a = q × b + r with 0 <= r < b
  const int64_t reszta = b - r;
  if (r > reszta || (r == reszta && (q & 1) != 0)) ++q;
  return q;
}

}  // namespace drogowid
