#include "vehicles/KlasySamochodow.h"

#include <string>

#include "store/QpdItem.h"
#include "store/RejestrKlas.h"
#include "store/RodzajeTabel.h"
#include "store/ZawartoscTabeli.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {

namespace {

template <typename T>
void Zarejestruj(const std::string& nazwa) {
  if (!FindClassByNumber(T::NumerKlasy)) RegisterStoreClass<T>(nazwa, T::NumerKlasy);
}

}  // namespace

void RejestrujKlasySamochodow() {
  Zarejestruj<tQpdItem>("tQpdItem");
  Zarejestruj<TSamochod>("TSamochod");
  Zarejestruj<TStalaTrasa>("TStalaTrasa");
  Zarejestruj<TKosztSamochodu>("TKosztSamochodu");
  UstawKlasyTabeli(tts_Samochody, {TSamochod::NumerKlasy});
  UstawKlasyTabeli(tts_StaleTrasy, {TStalaTrasa::NumerKlasy});
}

}  // namespace drogowid
