#include "maintenance/ui/OknaSerwisu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QUrl>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "maintenance/Aktualizacja.h"
#include "maintenance/KopieZapasowe.h"
#include "maintenance/Pozostalosci.h"
#include "maintenance/ZestawDanych.h"
#include "maintenance/ui/TeAutoAktualizacja.h"
#include "maintenance/ui/TeKontaktTechniczny.h"
#include "maintenance/ui/TeOpcjeKopiiZapasowych.h"
#include "maintenance/ui/TeQpdCabRozpakuj.h"
#include "reports/OpcjeDruku.h"
#include "startup/Start.h"
#include "startup/StartAplikacji.h"
#include "startup/Wejscia.h"
#include "store/Foldery.h"
#include "store/Konwersje.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHtmlLabel.h"

namespace drogowid {

QWidget* PolaZOpisem(QAbstractButton* przycisk, const std::string& znaczniki) {
  auto* pole = new QWidget(przycisk->parentWidget());
  auto* opis = new TqpdHtmlLabel(DoQt(znaczniki), pole);
  QObject::connect(opis, &TqpdHtmlLabel::Click, przycisk, [przycisk] { przycisk->click(); });
  auto* uklad = new QHBoxLayout(pole);
  uklad->setContentsMargins(0, 0, 0, 0);
  przycisk->setParent(pole);
  uklad->addWidget(przycisk, 0, Qt::AlignTop);
  uklad->addWidget(opis, 1);
  return pole;
}

QWidget* OknoRodzica() {
  return QApplication::activeWindow();
}

void ZaproponujOczekujace() {
  for (const auto& p : OczekujacePliki()) {
    const std::string sciezka = ProgramFolder() + p.nazwa;
    if (!MoznaUruchomic(sciezka, p.sha256)) {
      UsunOczekujacy(p.nazwa);
      Potwierdz(cp("!Pobranego pliku ") + sciezka +
                cp(" nie uruchomię: lista aktualizacji nie podała jego sumy kontrolnej SHA-256 "
                   "albo plik zmienił się od pobrania."));
      continue;
    }
    if (!Potwierdz(cp("Uruchomić teraz instalator nowej wersji programu?") + "\r\n" +
                   cp("Aktualizacja czeka na instalację: ") + p.polecenie))
      continue;
    UsunOczekujacy(p.nazwa);
    if (!QDesktopServices::openUrl(
            QUrl::fromLocalFile(QString::fromStdString(DoSystemuPlikow(sciezka).string()))))
      Potwierdz(cp("!Nie udało się uruchomić pliku ") + sciezka);
  }
}

namespace {

// The maker's ordering window: its web page, opened in the browser on request.
void ZamowProgramy(const std::string& produkt) {
  const std::string adres = BezpiecznyAdresWWW(StronaProducenta());
  if (!Potwierdz(cp("Otworzyć w przeglądarce stronę producenta, na której zamówisz program ") +
                 produkt + cp(" i nasze pozostałe programy?") + "\r\n" + adres))
    return;
  if (!QDesktopServices::openUrl(QUrl(DoQt(adres), QUrl::StrictMode)))
    Blad(cp("Nie udało się otworzyć przeglądarki. Adres strony: ") + adres);
}

}  // namespace

void PodlaczSerwis(std::function<void()> konczProces) {
  PodlaczWejscie("Opcjekopiizapasowych1", [] { ShowBackupOptions(false); });
  PodlaczWejscie("Automatycznaaktualizacja1", [] { AktualizujProgram("Drogowid"); });
  PodlaczWejscie("Kontakttechniczny1", [] { PokazKontaktTechniczny("Drogowid"); });
  PodlaczWejscie("Zamwnaszeprogramy1", [] { ZamowProgramy("Drogowid"); });
  UstawOknoPrzelacznika("/kopiezapasowe", [] { ShowBackupOptions(false); });
  UstawOknoOdtwarzania(PokazOdtwarzanie);
  UstawZakonczenieProcesu(std::move(konczProces));
  UstawZakonczenieProgramu([] {
    QApplication::closeAllWindows();
    QApplication::quit();
  });
  const auto tytul = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("TeMain")) w->setWindowTitle(DoQt(TytulOknaGlownego()));
  };
  UstawOdswiezenieTytulu(tytul);
  UstawOdswiezenieOkien(tytul);
  DodajKrokStartu(EtapStartu::UstawieniaAplikacji, "zestaw danych", WczytajZestawDanych);
  DodajKrokStartu(EtapStartu::DaneSamochodow, "oczekujace aktualizacje", ZaproponujOczekujace);
  // After the tables are open, so that their folders are known; never before the
  // second-copy check.
  DodajKrokStartu(EtapStartu::DaneSamochodow, "pozostalosci", [] { UsunPozostalosciProgramu(); });
}

}  // namespace drogowid
