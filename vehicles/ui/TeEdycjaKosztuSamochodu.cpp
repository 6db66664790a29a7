#include "vehicles/ui/TeEdycjaKosztuSamochodu.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include <utility>

#include "base/Kodowanie.h"
#include "finance/ui/PoleLiczby.h"
#include "vehicles/EdycjaKosztu.h"
#include "vehicles/KosztSamochodu.h"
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
  eNetto = PoleKwoty(this);
  eNetto->setObjectName(QStringLiteral("eNetto"));
  eVat = PoleKwoty(this);
  eVat->setObjectName(QStringLiteral("eVat"));
  cbRodzaj = new QComboBox(this);
  cbRodzaj->setObjectName(QStringLiteral("cbRodzaj"));
  for (RodzajKosztu r : kRodzajeKosztow)
    cbRodzaj->addItem(DoQt(NazwaRodzajuKosztu(r)), static_cast<int>(r));
  eKapital = PoleKwoty(this);
  eKapital->setObjectName(QStringLiteral("eKapital"));
  formularz->addRow(Q("w tym netto:"), eNetto);
  formularz->addRow(Q("VAT:"), eVat);
  formularz->addRow(Q("rodzaj kosztu:"), cbRodzaj);
  formularz->addRow(Q("leasing, część kapitałowa netto:"), eKapital);
  connect(eNetto, &QLineEdit::editingFinished, this,
          [this] { Dopelnij(&EdycjaKosztu::ZmienionoNetto); });
  connect(eVat, &QLineEdit::editingFinished, this,
          [this] { Dopelnij(&EdycjaKosztu::ZmienionoVat); });
  connect(eKwota, &QLineEdit::editingFinished, this,
          [this] { Dopelnij(&EdycjaKosztu::ZmienionoBrutto); });
  connect(cbRodzaj, &QComboBox::currentIndexChanged, this, [this] {
    eKapital->setEnabled(cbRodzaj->currentData().toInt() ==
                         static_cast<int>(RodzajKosztu::Leasing));
  });
  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(formularz);
  uklad->addLayout(UtworzPrzyciski());
  Zakoncz();
}

void TeEdycjaKosztuSamochodu::Pokaz() {
  TeEdycjaWpisu::Pokaz();
  eData->UstawDate(logika_.eData);
  PokazKwoty();
  const int rodzaj = cbRodzaj->findData(logika_.cbRodzaj);
  cbRodzaj->setCurrentIndex(rodzaj >= 0 ? rodzaj : cbRodzaj->count() - 1);
  eKapital->setEnabled(logika_.cbRodzaj == static_cast<int>(RodzajKosztu::Leasing));
}

void TeEdycjaKosztuSamochodu::PokazKwoty() {
  eKwota->UstawWartosc(logika_.eKwota);
  eNetto->UstawWartosc(logika_.eNetto);
  eVat->UstawWartosc(logika_.eVat);
  eKapital->UstawWartosc(logika_.eKapital);
}

void TeEdycjaKosztuSamochodu::Dopelnij(void (EdycjaKosztu::*zmiana)()) {
  logika_.eKwota = eKwota->Wartosc();
  logika_.eNetto = eNetto->Wartosc();
  logika_.eVat = eVat->Wartosc();
  (logika_.*zmiana)();
  eKwota->UstawWartosc(logika_.eKwota);
  eNetto->UstawWartosc(logika_.eNetto);
  eVat->UstawWartosc(logika_.eVat);
}

void TeEdycjaKosztuSamochodu::Czytaj() {
  // An amount still being edited (Ctrl+Enter from it) counts as typed before the check,
  // so the check sees the numbers on screen.
  const std::pair<PoleLiczby*, void (EdycjaKosztu::*)()> kwoty[] = {
      {eKwota, &EdycjaKosztu::ZmienionoBrutto},
      {eNetto, &EdycjaKosztu::ZmienionoNetto},
      {eVat, &EdycjaKosztu::ZmienionoVat}};
  for (const auto& [pole, zmiana] : kwoty)
    if (pole->hasFocus() && pole->isModified()) {
      Dopelnij(zmiana);
      pole->setModified(false);
    }
  TeEdycjaWpisu::Czytaj();
  logika_.eKwota = eKwota->Wartosc();
  logika_.eData = eData->Data("Data:");
  logika_.eNetto = eNetto->Wartosc();
  logika_.eVat = eVat->Wartosc();
  logika_.eKapital = eKapital->Wartosc();
  logika_.cbRodzaj = cbRodzaj->currentData().toInt();
}

void PodlaczEdytorKosztu() {
  Okna().edycjaKosztu = [](EdycjaKosztu& e) {
    TeEdycjaKosztuSamochodu okno(e, QApplication::activeWindow());
    return okno.exec() == QDialog::Accepted;
  };
}

}  // namespace drogowid
