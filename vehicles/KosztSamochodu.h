#pragma once
// A running cost of a car, stored inside the car's record. Str[1] name, Str[2] comment,
// Str[5] real purpose, Str[6] tax description, Cur[1] amount, Bool[1] private,
// Date[1] date of the expense.
//
// The tax split of the amount lives in elements the suite leaves empty
// (docs/architecture.md): Int[1] the kind, Cur[2] net, Cur[3] VAT, Cur[4] the capital
// part of a leasing instalment (net). Cur[1] stays the gross amount the suite shows.

#include <cstdint>
#include <optional>
#include <string>

#include "store/QpdGenericItem.h"

namespace drogowid {

class TKosztSamochodu : public TqpdGenericItem {
 public:
  static constexpr int NumerKlasy = 10279;

  // "<b>name</b> tax description, amount zł", one line of the cost lists.
  virtual std::string OpisHtmlDoListy() const;
};

inline constexpr int kElementRodzajuKosztu = 1;     // Int
inline constexpr int kElementNetto = 2;             // Cur
inline constexpr int kElementVat = 3;               // Cur
inline constexpr int kElementKapitaluLeasingu = 4;  // Cur
// Str: the corrected invoice's number; set only on a correction, whose amounts may be
// negative.
inline constexpr int kElementFakturyKorygowanej = 7;

// The kind decides how the income-tax rules treat a cost. Stored values other than
// these (0 included: a cost entered before kinds existed) read as Inny.
enum class RodzajKosztu {
  Inny = 0,
  Paliwo = 1,
  Serwis = 2,            // service, repair, parts
  UbezpieczenieOC = 3,   // compulsory OC (costs typed before NNW had a kind of its own)
  UbezpieczenieAC = 4,   // AC, GAP
  Leasing = 5,           // instalment: capital part and interest part
  Amortyzacja = 6,       // a depreciation write-off entered as a cost
  UbezpieczenieNNW = 7,  // NNW, assistance
};
inline constexpr RodzajKosztu kRodzajeKosztow[] = {
    RodzajKosztu::Paliwo,           RodzajKosztu::Serwis,
    RodzajKosztu::UbezpieczenieOC,  RodzajKosztu::UbezpieczenieAC,
    RodzajKosztu::UbezpieczenieNNW, RodzajKosztu::Leasing,
    RodzajKosztu::Amortyzacja,      RodzajKosztu::Inny};
// "paliwo", "serwis, naprawa", "ubezpieczenie OC", ...
std::string NazwaRodzajuKosztu(RodzajKosztu rodzaj);

// The amounts of a cost, money in 1/10000 zł. A cost without a split (net and VAT both
// zero in the record) reads as net = gross, VAT 0, `rozbity` false.
struct KwotyKosztu {
  RodzajKosztu rodzaj = RodzajKosztu::Inny;
  int64_t netto = 0;
  int64_t vat = 0;
  int64_t brutto = 0;
  int64_t kapitalLeasingu = 0;  // net; only for RodzajKosztu::Leasing
  bool rozbity = false;
};

KwotyKosztu KwotyKosztuSamochodu(const TKosztSamochodu& koszt);
// Stores the kind and the amounts. Net + VAT must make the gross (the suite's amount,
// Cur[1]) and the capital part must lie within the net; otherwise a message is raised
// and nothing changes. With `rozbity` false only the gross and the kind are stored.
void UstawKwotyKosztu(TKosztSamochodu& koszt, const KwotyKosztu& kwoty);
// Net and VAT of a cost whose gross is already stored (the imports), and its kind when
// given; checked as UstawKwotyKosztu checks them.
void UstawNettoIVatKosztu(TKosztSamochodu& koszt, int64_t netto, int64_t vat,
                          std::optional<RodzajKosztu> rodzaj = std::nullopt);

}  // namespace drogowid
