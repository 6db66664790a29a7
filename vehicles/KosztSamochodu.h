#pragma once
// A running cost of a car, stored inside the car's record. Str[1] name, Str[2] comment,
// Str[5] real purpose, Str[6] tax description, Cur[1] amount, Bool[1] private,
// Date[1] date of the expense.

#include <string>

#include "store/QpdGenericItem.h"

namespace drogowid {

class TKosztSamochodu : public TqpdGenericItem {
 public:
  static constexpr int NumerKlasy = 10279;

  // "<b>name</b> tax description, amount zł", one line of the cost lists.
  virtual std::string OpisHtmlDoListy() const;
};

}  // namespace drogowid
