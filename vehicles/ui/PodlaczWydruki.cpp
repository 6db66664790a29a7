#include "vehicles/ui/PodlaczWydruki.h"

#include <QCoreApplication>

#include "reports/OpcjeDruku.h"
#include "reports/ui/Drukarka.h"
#include "reports/ui/TeDPrinter.h"
#include "reports/ui/TeQpdPrinterDialog.h"
#include "reports/ui/UstawieniaDrukowania.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/ui/WydrukWykazow.h"

namespace drogowid {

void InstalujOknaWydruku() {
  UstawWyborDrukarki([](const std::string& nazwa) { return PokazDialogDrukarki(nazwa, false); });
  UstawPokazPodgladu([] {
    TeDPrinter okno;
    okno.exec();
  });
}

void WczytajUstawieniaWydrukow() {
  UtworzCzcionki();
  WczytajOpcjeDruku();
  WczytajOpcjeFaktur();
}

void ZapiszUstawieniaWydrukow() {
  ZapiszOpcjeDruku();
  ZapiszOpcjeFaktur();
}

void PodlaczWydruki(const PodlaczenieWejscia& wejscie, const PodlaczenieWejscia& krokStartu,
                    const PodlaczenieWejscia& przelacznik) {
  InstalujOknaWydruku();
  Okna().drukujTabele = [](const std::vector<WierszWykazu>& wiersze, const OpisWydruku& opis) {
    DrukujWykazRekordow(wiersze, opis);
  };
  krokStartu("wydruki", WczytajUstawieniaWydrukow);
  // Written at the end only when read: ZapiszOpcjeDruku refuses otherwise.
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                   ZapiszUstawieniaWydrukow);
  const auto ustawienia = [] { PokazUstawieniaDrukowania(); };
  wejscie("bUstawienia", ustawienia);
  wejscie("Opcjedrukowania1", ustawienia);
  // A switch's window runs before the start-up step that reads the settings.
  przelacznik("/ustawienia", [] {
    WczytajUstawieniaWydrukow();
    PokazUstawieniaDrukowania();
    ZapiszUstawieniaWydrukow();
  });
}

}  // namespace drogowid
