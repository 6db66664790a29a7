#pragma once
// Check digits of the Polish identity numbers. Every check takes the digits of the text
// (everything else is ignored); digits beyond the checked length do not count.

#include <string>
#include <string_view>

namespace drogowid {

std::string SameCyfry(std::string_view tekst);

// Weights 6 5 7 2 3 4 5 6 7; sum modulo 11 modulo 10 is the 10th digit.
bool PoprawnyNIP(std::string_view nip);
// Weights 8 9 2 3 4 5 6 7; sum modulo 11 modulo 10 is the 9th digit.
bool PoprawnyRegon(std::string_view regon);
// Weights 1 3 7 9 1 3 7 9 1 3; (10 - sum modulo 10) modulo 10 is the 11th digit.
bool PoprawnyPesel(std::string_view pesel);

}  // namespace drogowid
