#include "vehicles/ui/TePrzejazdySamochodu.h"

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/RozliczeniaSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"
#include "vehicles/ui/TeImportWpisow.h"

namespace drogowid {
namespace {

const TeOknoWykazu::Podpisy kPodpisy{
    "Przejazdy samochodu",
    "Przejazdy",
    "Nowy przejazd…",
    "tylko służbowe",
    true,
    true,
    "<font color=\"clPurple\">P</font> – przejazd prywatny (poza ewidencją przebiegu)"};

}  // namespace

TePrzejazdySamochodu::TePrzejazdySamochodu(tQpdList& przejazdy, QWidget* rodzic)
    : TeOknoWykazu(wykazWlasny_, kPodpisy, rodzic), wykazWlasny_(&przejazdy) {
  setObjectName(QStringLiteral("TePrzejazdySamochodu"));
  bEwidencjaVat = DodajWejscie("Ewidencja przebiegu pojazdu (VAT)...", "bEwidencjaVat",
                               [this] { DrukujEwidencjeVat(Samochod()); });
  bKilometrowka =
      DodajWejscie("Kilometrówka...", "bKilometrowka", [this] { DrukujKilometrowke(Samochod()); });
  bUzupelnijKoszty = DodajWejscie("Uzupełnij koszty z kilometrówki...", "bUzupelnijKoszty", [this] {
    if (UzupelnijKosztyKilometrowki(Samochod()) > 0) Wypelnij();
  });
  bImportuj = DodajWejscie("Importuj z pliku CSV...", "bImportuj", [this] {
    if (ImportujWpisyZCsv(RodzajWpisow::Przejazdy, *wykaz_.Lista(), this)) Wypelnij();
  });
}

TSamochod& TePrzejazdySamochodu::Samochod() const {
  TSamochod* samochod = SamochodPrzejazdow(wykazWlasny_.Lista());
  if (!samochod) Blad(cp("Te przejazdy nie należą do żadnego samochodu z wykazu pojazdów."));
  return *samochod;
}

TqpdGenericItem* TePrzejazdySamochodu::Nowy() {
  return NowyPrzejazd(wykaz_.Lista());
}

std::vector<tQpdList*> TePrzejazdySamochodu::InneListy() const {
  const TSamochod* samochod = SamochodPrzejazdow(wykazWlasny_.Lista());
  return {samochod ? samochod->Koszty.get() : nullptr};
}

bool TePrzejazdySamochodu::Zmien(TqpdGenericItem* rekord) {
  return EdytujTrase(static_cast<TStalaTrasa*>(rekord));
}

}  // namespace drogowid
