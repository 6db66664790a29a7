#include "vehicles/ui/TeKosztySamochodu.h"

#include "vehicles/DaneSamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/StalaTrasa.h"
#include "vehicles/ui/TeImportFaktur.h"
#include "vehicles/ui/TeImportWpisow.h"
#include "widgets/ui/TqpdClickableLabel.h"

namespace drogowid {
namespace {

const TeOknoWykazu::Podpisy kPodpisy{"Koszty samochodu", "Koszty", "Nowy koszt...",
                                     "tylko podatkowe",  true,     true};

}  // namespace

TeKosztySamochodu::TeKosztySamochodu(tQpdList& koszty, QWidget* rodzic)
    : TeOknoWykazu(wykazWlasny_, kPodpisy, rodzic), wykazWlasny_(&koszty) {
  setObjectName(QStringLiteral("TeKosztySamochodu"));
  bImportFaktur = DodajWejscie("Import faktur KSeF...", "bImportFaktur", [this] {
    if (PokazImportFaktur(wykazWlasny_.Lista(), this)) Wypelnij();
  });
  bImportuj = DodajWejscie("Importuj z pliku CSV...", "bImportuj", [this] {
    if (ImportujWpisyZCsv(RodzajWpisow::Koszty, *wykaz_.Lista(), this)) Wypelnij();
  });
}

TqpdGenericItem* TeKosztySamochodu::Nowy() {
  return NowyKoszt(wykaz_.Lista());
}

bool TeKosztySamochodu::Zmien(TqpdGenericItem* rekord) {
  return EdytujKoszt(static_cast<TKosztSamochodu*>(rekord));
}

}  // namespace drogowid
