#include "vehicles/ui/TePrzejazdySamochodu.h"

#include "vehicles/DaneSamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

const TeOknoWykazu::Podpisy kPodpisy{
    "Przejazdy samochodu", "Przejazdy", "Nowy przejazd…", "tylko służbowe", true, true, true};

}  // namespace

TePrzejazdySamochodu::TePrzejazdySamochodu(tQpdList& przejazdy, QWidget* rodzic)
    : TeOknoWykazu(wykazWlasny_, kPodpisy, rodzic), wykazWlasny_(&przejazdy) {
  setObjectName(QStringLiteral("TePrzejazdySamochodu"));
}

TqpdGenericItem* TePrzejazdySamochodu::Nowy() {
  return NowyPrzejazd(wykaz_.Lista());
}

bool TePrzejazdySamochodu::Zmien(TqpdGenericItem* rekord) {
  return EdytujTrase(static_cast<TStalaTrasa*>(rekord));
}

}  // namespace drogowid
