#include "vehicles/EdycjaWpisu.h"

#include "store/QpdGenericItem.h"

namespace drogowid {

void EdycjaWpisu::WczytajOpis(const TqpdGenericItem& r) {
  eNazwa = r.Str[1];
  eKomentarz = r.Str[2];
  cbCel = r.Str[5];
  eOpisPodatkowy = r.Str[6];
  cbPrywatna = r.Bool[1];
  sklonuj_ = false;
}

void EdycjaWpisu::ZapiszOpis(TqpdGenericItem& r) const {
  r.Str[1] = eNazwa;
  r.Str[2] = eKomentarz;
  r.Str[5] = cbCel;
  r.Str[6] = eOpisPodatkowy;
  r.Bool[1] = cbPrywatna;
}

}  // namespace drogowid
