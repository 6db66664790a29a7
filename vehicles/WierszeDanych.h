#pragma once
// The fields of the rule files built into the program and overridden from its folder
// (the allowance rates, the tax rules): a day "RRRR-MM-DD" and a non-negative number
// with at most four decimals ("1,15", "225000").

#include <cstdint>
#include <optional>
#include <string>

namespace drogowid {

std::optional<double> CzytajDzienDanych(const std::string& tekst);
// In units of 1/10000 ("1,15" -> 11500); a comma or a dot before the decimals.
std::optional<int64_t> CzytajLiczbeDanych(const std::string& tekst);

}  // namespace drogowid
