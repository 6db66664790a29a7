#include "vehicles/StalaTrasa.h"

namespace drogowid {

std::string TStalaTrasa::OpisHtmlDoListy() const {
  return "<b>" + Str[1] + "</b> " + Str[3] + '-' + Str[4] + ", " + std::to_string(Int[1]) + " km";
}

}  // namespace drogowid
