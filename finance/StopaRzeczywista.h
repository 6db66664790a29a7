#pragma once
// The effective annual rate of a loan: the rate at which all payments, discounted to the
// day the credit is granted, no longer exceed the sum by more than 0,001 zł. The rate is
// sought on a grid of 0,001 percentage point: X = 1 + k × 0,00001, R = X − 1.

#include <cstdint>
#include <optional>
#include <vector>

namespace drogowid {

struct PrzeplywyKredytu {
  std::vector<long double> kwoty;  // a_j in zł; index 0 is the payment at time 0
  std::vector<int> dni;            // t_j, days from the credit date
  long double rok = 365;           // Y, days of a year
  long double suma = 0;            // P in zł
};

// The largest grid step tried: a rate of 1000 % a year.
inline constexpr int64_t kMaksKrokStopy = 1000000;

// PV − P − 0,001 at X = 1 + k × 0,00001; positive while the rate is still too low.
// `pochodna` (optional) receives the derivative by k.
long double NadwyzkaWartosciBiezacej(const PrzeplywyKredytu& p, long double k,
                                     long double* pochodna = nullptr);

// The first k ≥ 1 at which the discounted payments no longer exceed the sum by more than
// 0,001 zł, or nothing when no k up to kMaksKrokStopy qualifies. Relies on the present
// value falling as the rate grows (every payment after time 0 is not negative): a few
// dozen evaluations instead of one per grid step. `obliczen` counts the evaluations.
std::optional<int64_t> SzukajStopyRzeczywistej(const PrzeplywyKredytu& p, int* obliczen = nullptr);

// The same answer by trying every grid step in turn, up to `limit`; one evaluation per
// step, so only for checking the search and for measuring it.
std::optional<int64_t> SkanujStopeRzeczywista(const PrzeplywyKredytu& p,
                                              int64_t limit = kMaksKrokStopy);

}  // namespace drogowid
