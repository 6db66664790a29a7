#include "vehicles/KosztSamochodu.h"

#include "base/Teksty.h"

namespace drogowid {

std::string TKosztSamochodu::OpisHtmlDoListy() const {
  return "<b>" + Str[1] + "</b> " + Str[6] + ", " + KwotaTekst(Cur[1]);
}

}  // namespace drogowid
