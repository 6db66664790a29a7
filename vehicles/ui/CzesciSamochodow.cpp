#include "vehicles/ui/CzesciSamochodow.h"

#include <QApplication>

#include "startup/Start.h"
#include "startup/Wejscia.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/RozliczeniaSamochodu.h"
#include "vehicles/ui/TeEdycjaKosztuSamochodu.h"
#include "vehicles/ui/TeEdycjaSamochodu.h"
#include "vehicles/ui/TeEdycjaStalejTrasy.h"
#include "vehicles/ui/TeKosztySamochodu.h"
#include "vehicles/ui/TeModulSamochody.h"
#include "vehicles/ui/TeNowySamochod.h"
#include "vehicles/ui/TePrzejazdySamochodu.h"
#include "vehicles/ui/TeeDycjaBazyStalychTras.h"

namespace drogowid {

void PodlaczCzesciSamochodow() {
  DodajKrokStartu(EtapStartu::DaneSamochodow, "dane samochodów", OtworzDaneSamochodow);
  if (qApp) QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { ZamknijDaneSamochodow(); });

  PodlaczEdytorTrasy();
  PodlaczEdytorKosztu();
  auto& okna = Okna();
  okna.przejazdy = [](tQpdList& lista) {
    TePrzejazdySamochodu okno(lista, QApplication::activeWindow());
    return okno.exec() == QDialog::Accepted;
  };
  okna.koszty = [](tQpdList& lista) {
    TeKosztySamochodu okno(lista, QApplication::activeWindow());
    return okno.exec() == QDialog::Accepted;
  };
  okna.staleTrasy = [] {
    TeeDycjaBazyStalychTras okno(QApplication::activeWindow());
    return okno.exec() == QDialog::Accepted;
  };
  okna.nowySamochod = [] {
    TeNowySamochod okno(QApplication::activeWindow());
    return okno.exec() == QDialog::Accepted;
  };
  okna.edycjaSamochodu = [](TSamochod& samochod) {
    TeEdycjaSamochodu okno(samochod, QApplication::activeWindow());
    return okno.exec() == QDialog::Accepted;
  };
  okna.modulSamochody = [] {
    TeModulSamochody okno(QApplication::activeWindow());
    okno.exec();
  };

  PodlaczWejscie("qpdClickableLabel4", [] { NowySamochod(); });
  PodlaczWejscie("qpdClickableLabel10", WejscieEwidencjaPrzebiegu);
  PodlaczWejscie("qpdClickableLabel6", WejscieKosztyEksploatacji);
  PodlaczWejscie("bWykazDelegacji", PokazModulSamochody);
  PodlaczWejscie("qpdClickableLabel5", [] { PokazStaleTrasy(); });
  PodlaczWejscie("qpdClickableLabel11", WejscieNowyKoszt);
  PodlaczWejscie("qpdClickableLabel2", WejscieNowyPrzejazd);
  PodlaczWejscie("EwidencjaVat1", WejscieEwidencjaVat);
  PodlaczWejscie("Kilometrowka1", WejscieKilometrowka);
}

}  // namespace drogowid
