#pragma once
// A fixed route of the routes base, and also a trip of a car (same class, same bytes).
// Str[1] name, Str[2] comment, Str[3] from, Str[4] to, Str[5] real purpose, Str[6] tax
// description, Int[1] km, Cur[1] cost, Bool[1] private, Date[1] departure, Date[2] arrival.

#include <string>

#include "store/QpdGenericItem.h"

namespace drogowid {

class TStalaTrasa : public TqpdGenericItem {
 public:
  static constexpr int NumerKlasy = 10278;

  // "<b>name</b> from-to, N km", one line of the route lists.
  virtual std::string OpisHtmlDoListy() const;
};

}  // namespace drogowid
