#pragma once
// Text conversions for mail and printouts: the e-mail address rule, Polish letters
// between the code pages of the Polish market, mark-up to plain text and placeholders.
// Texts are Windows-1250.

#include <string>

namespace drogowid {

// The address rule used everywhere in the program.
bool PoprawnyEmail(const std::string& tekst);
// The one refused mail domain and the maker's address, from the settings.
std::string OdrzucanaDomenaPoczty();
std::string AdresProducenta();

// Encodings of KonwertujPolskieLitery.
namespace kodowanie {
inline constexpr int NPL = 1;  // plain letters
inline constexpr int Latin2 = 2;
inline constexpr int Mazovia = 3;
inline constexpr int Windows = 4;
inline constexpr int Cyfromat = 5;
inline constexpr int DHN = 6;
inline constexpr int ISO88592 = 7;
}  // namespace kodowanie

// Converts the eighteen Polish letters between two numbered encodings (1 to 7); every
// other byte stays. Unknown numbers leave the text as it is.
std::string KonwertujPolskieLitery(int z, int na, const std::string& tekst);

// Plain text of list mark-up; `zachowajFormat` keeps <b>, <i>, <u>, <hr> and their ends.
std::string HtmlNaTekst(const std::string& tekst, bool zachowajFormat);

// Fills the font-size, date and path placeholders ("[*f10]", "#DATA", "[*DATADŁUGA]",
// "[*PATH]"...), ignoring case.
void WstawZmienne(std::string& tekst);

// Only http and https web addresses; "http://" put in front when no scheme is given.
// Raises a message for anything else.
std::string BezpiecznyAdresWWW(const std::string& tekst);

}  // namespace drogowid
