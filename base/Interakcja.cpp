#include "base/Interakcja.h"

#include "base/CichaInterakcja.h"

namespace drogowid {
namespace {

CichaInterakcja cicha;
Interakcja* zainstalowana = &cicha;

}  // namespace

Interakcja& Uzytkownik() {
  return *zainstalowana;
}

void UstawUzytkownika(Interakcja* interakcja) {
  zainstalowana = interakcja ? interakcja : &cicha;
}

}  // namespace drogowid
