#pragma once
// Our own description of the e-invoice structures FA(2) and FA(3): for each element the
// import reads, its children in the order the structure requires them, how often each
// may occur and the type of its value (amounts, dates, NIP, VAT rates...). Branches the
// import does not read (addresses, annotations, payment) are only required or allowed
// where they stand; the official schema, when the user provides it, checks them too.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vehicles/FakturaKsef.h"

namespace drogowid {

enum class TypWartosci {
  Zlozony,  // children as listed in `dzieci`
  Dowolny,  // any content (not read)
  Znakowy,  // token of 1 to 256 characters
  Znakowy20,
  Znakowy50,
  Znakowy512,
  Tekst3500,
  Kwota,              // -?([1-9]\d{0,15}|0)(\.\d{1,2})?
  Kwota8,             // up to 14 digits and 8 decimals (unit prices)
  Ilosc,              // up to 16 digits and 6 decimals (quantities, exchange rates)
  Procent,            // 0 to 100, up to 6 decimals
  Data,               // yyyy-mm-dd, 2006-01-01 to 2050-01-01
  DataCzas,           // yyyy-mm-ddThh:mm:ss with optional fraction and zone
  Nip,                // [1-9]((\d[1-9])|([1-9]\d))\d{7}
  Naturalny,          // a whole number above 0
  Stawka,             // P_12: the VAT rates of the variant
  Rodzaj,             // RodzajFaktury
  TypKorekty,         // 1, 2 or 3
  Waluta,             // three capital letters
  KodKraju,           // two capital letters
  Wybor1,             // "1"
  Wybor12,            // "1" or "2"
  KodFormularza,      // "FA" with the variant's kodSystemowy and wersjaSchemy
  WariantFormularza,  // "2" or "3", as the namespace says
};

struct RegulaElementu {
  const char* nazwa;
  int min;
  int max;  // -1: no limit
  TypWartosci typ;
  const std::vector<RegulaElementu>* dzieci = nullptr;
};

// The children of the root element Faktura.
const std::vector<RegulaElementu>& RegulyFaktury(WariantFaktury wariant);

// Collapses white space as the structure's token type does (trimmed, runs become one
// space).
std::string ZwinBiale(std::string_view tekst);
// Empty when `wartosc` (already collapsed) is of the type; otherwise what is wrong, in
// Windows-1250 ("\"12,50\" nie jest kwotą").
std::string BladWartosci(TypWartosci typ, const std::string& wartosc, WariantFaktury wariant);

// A decimal of the types above scaled to 10^`miejsca` units, rounded halves to even
// when it has more decimals; nothing when it is no decimal.
std::optional<int64_t> LiczbaDziesietna(std::string_view tekst, int miejsca);
// "yyyy-mm-dd" as a day number, 0 when it is no date.
double DataFaktury(std::string_view tekst);

}  // namespace drogowid
