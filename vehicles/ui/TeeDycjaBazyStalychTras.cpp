#include "vehicles/ui/TeeDycjaBazyStalychTras.h"

#include "vehicles/DaneSamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

const TeOknoWykazu::Podpisy kPodpisy{"Stałe trasy przejazdu", "Stałe trasy", "Nowa trasa…",
                                     "tylko służbowe",        false,         false};

}  // namespace

TeeDycjaBazyStalychTras::TeeDycjaBazyStalychTras(QWidget* rodzic)
    : TeOknoWykazu(wykazWlasny_, kPodpisy, rodzic),
      wykazWlasny_(&Qpd_dm_Samochod().ListaStalychTras) {
  setObjectName(QStringLiteral("TeeDycjaBazyStalychTras"));
}

TqpdGenericItem* TeeDycjaBazyStalychTras::Nowy() {
  return NowaStalaTrasa(true);
}

bool TeeDycjaBazyStalychTras::Zmien(TqpdGenericItem* rekord) {
  return EdytujTrase(static_cast<TStalaTrasa*>(rekord));
}

}  // namespace drogowid
