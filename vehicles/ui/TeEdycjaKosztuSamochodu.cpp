#include "vehicles/ui/TeEdycjaKosztuSamochodu.h"

#include <QApplication>
#include <QFormLayout>
#include <QVBoxLayout>

#include "base/Kodowanie.h"
#include "finance/ui/PoleLiczby.h"
#include "vehicles/EdycjaKosztu.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/ui/PolaSamochodow.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {
TeEdycjaKosztuSamochodu::TeEdycjaKosztuSamochodu(EdycjaKosztu& logika, QWidget* rodzic)
    : TeEdycjaWpisu(logika, "TeEdycjaKosztuSamochodu", "Koszt samochodu", rodzic), logika_(logika) {
  auto* formularz = new QFormLayout;
  DodajNazwe(formularz);
  DodajCel(formularz);
  DodajPrywatna(formularz, "to jest wydatek prywatny, nie umieszczaj w ewidencji podatkowej");
  eKwota = PoleKwoty(this);
  eKwota->setObjectName(QStringLiteral("eKwota"));
  eData = new PoleDaty(this);
  eData->setObjectName(QStringLiteral("eData"));
  formularz->addRow(Q("Kwota wydatku:"), eKwota);
  formularz->addRow(Q("Data:"), eData);
  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(formularz);
  uklad->addLayout(UtworzPrzyciski());
  Zakoncz();
}

void TeEdycjaKosztuSamochodu::Pokaz() {
  TeEdycjaWpisu::Pokaz();
  eKwota->UstawWartosc(logika_.eKwota);
  eData->UstawDate(logika_.eData);
}

void TeEdycjaKosztuSamochodu::Czytaj() {
  TeEdycjaWpisu::Czytaj();
  logika_.eKwota = eKwota->Wartosc();
  logika_.eData = eData->Data("Data:");
}

void PodlaczEdytorKosztu() {
  Okna().edycjaKosztu = [](EdycjaKosztu& e) {
    TeEdycjaKosztuSamochodu okno(e, QApplication::activeWindow());
    return okno.exec() == QDialog::Accepted;
  };
}

}  // namespace drogowid
