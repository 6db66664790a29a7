#include "support/KomunikatBledu.h"

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"

namespace drogowid::test {

std::string KomunikatBledu(const std::function<void()>& akcja) {
  try {
    akcja();
  } catch (const Wyjatek& w) {
    return Cp1250NaUtf8(w.Komunikat());
  }
  return "";
}

}  // namespace drogowid::test
