#pragma once
// The annual percentage rate of charge of a consumer credit ("RRSO"): the rate X at which
// the amount paid out equals the payments, each discounted by (1 + X)^t with t its time
// in years from the day the credit is granted. Time counts whole years forward from
// that day, then divides the days left by the length of the running year (366 when it
// holds a 29 February, else 365). Solved to full precision, beside the calculator's own
// rate.

#include <optional>
#include <string>

#include "finance/StopaRzeczywista.h"

namespace drogowid {

// Years from one day to a later one (whole days of both): whole years counted forward
// from the earlier day, then the days left over the length of the running year.
long double LataOd(double od, double data);

// X for the payments of a loan granted on `dataKredytu`: the sum is paid out at once,
// the payment at time 0 (commission and fee) is taken off it, payment j falls dni[j]
// days later. Nothing when no finite rate answers (nothing left to pay out, or nothing
// paid back).
std::optional<long double> ObliczRrso(const PrzeplywyKredytu& przeplywy, double dataKredytu);

// "21,95 %": X × 100 to two decimals, halves up; beyond a trillion per cent a bound only.
std::string TekstRrso(long double x);

// How the rate counts time, for the printouts beside it.
std::string OpisCzasuRrso();

}  // namespace drogowid
