#include "vehicles/ui/TeEdycjaKosztuSamochodu.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Dialogi.h"
#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "finance/ui/PoleLiczby.h"
#include "vehicles/EdycjaKosztu.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/ui/PolaSamochodow.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdLuEdit.h"

namespace drogowid {
namespace {

QString Q(const char* utf8) {
  return DoQt(cp(utf8));
}

}  // namespace

TeEdycjaKosztuSamochodu::TeEdycjaKosztuSamochodu(EdycjaKosztu& logika, QWidget* rodzic)
    : QDialog(rodzic), logika_(logika) {
  setObjectName(QStringLiteral("TeEdycjaKosztuSamochodu"));
  setWindowTitle(Q("Koszt samochodu"));
  eNazwa = new QLineEdit(this);
  eNazwa->setObjectName(QStringLiteral("eNazwa"));
  eKomentarz = new QPlainTextEdit(this);
  eKomentarz->setObjectName(QStringLiteral("eKomentarz"));
  eKomentarz->setMaximumHeight(60);
  cbCel = new TqpdLuCombo(this);
  cbCel->setObjectName(QStringLiteral("cbCel"));
  cbCel->setEditable(true);
  cbCel->UstawHistorie(QStringLiteral("Przejazd-Cel"), 100, true);
  eOpisPodatkowy = new QLineEdit(this);
  eOpisPodatkowy->setObjectName(QStringLiteral("eOpisPodatkowy"));
  cbPrywatna =
      new QCheckBox(Q("to jest wydatek prywatny, nie umieszczaj w ewidencji podatkowej"), this);
  cbPrywatna->setObjectName(QStringLiteral("cbPrywatna"));
  eKwota = PoleKwoty(this);
  eKwota->setObjectName(QStringLiteral("eKwota"));
  eData = new PoleDaty(this);
  eData->setObjectName(QStringLiteral("eData"));
  bsklonuj = new TqpdClickableLabel(Q("sklonuj z..."), this);
  bsklonuj->setObjectName(QStringLiteral("bsklonuj"));
  bOK = new QPushButton(QStringLiteral("OK"), this);
  bOK->setObjectName(QStringLiteral("bOK"));
  bOK->setDefault(true);
  bAnuluj = new QPushButton(Q("Anuluj"), this);
  bAnuluj->setObjectName(QStringLiteral("bAnuluj"));

  auto* formularz = new QFormLayout;
  formularz->addRow(Q("nazwa:"), eNazwa);
  formularz->addRow(Q("komentarz:"), eKomentarz);
  formularz->addRow(Q("cel rzeczywisty:"), cbCel);
  formularz->addRow(Q("opis podatkowy (do ewidencji przebiegu):"), eOpisPodatkowy);
  formularz->addRow(QString(), cbPrywatna);
  formularz->addRow(Q("Kwota wydatku:"), eKwota);
  formularz->addRow(Q("Data:"), eData);
  auto* przyciski = new QHBoxLayout;
  przyciski->addWidget(bsklonuj);
  przyciski->addStretch();
  przyciski->addWidget(bOK);
  przyciski->addWidget(bAnuluj);
  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(formularz);
  uklad->addLayout(przyciski);

  connect(bsklonuj, &TqpdClickableLabel::Click, this,
          [this] { WykonajZKomunikatem([this] { bsklonujClick(); }); });
  connect(bOK, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { bOKClick(); }); });
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  PrzechodzEnterem(this);
  Pokaz();
  UstawKursor(kursor::Domyslny);
}

void TeEdycjaKosztuSamochodu::Pokaz() {
  const EdycjaKosztu& e = logika_;
  bsklonuj->setVisible(e.SklonujWidoczny());
  eNazwa->setText(DoQt(e.eNazwa));
  eKomentarz->setPlainText(DoQt(e.eKomentarz));
  cbCel->setEditText(DoQt(e.cbCel));
  eOpisPodatkowy->setText(DoQt(e.eOpisPodatkowy));
  cbPrywatna->setChecked(e.cbPrywatna);
  eKwota->UstawWartosc(e.eKwota);
  eData->UstawDate(e.eData);
}

void TeEdycjaKosztuSamochodu::Czytaj() {
  EdycjaKosztu& e = logika_;
  e.eNazwa = TekstRekordu(eNazwa->text(), "nazwa:");
  e.eKomentarz = TekstRekordu(
      eKomentarz->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")), "komentarz:");
  e.cbCel = TekstRekordu(cbCel->currentText(), "cel rzeczywisty:");
  e.eOpisPodatkowy = TekstRekordu(eOpisPodatkowy->text(), "opis podatkowy");
  e.cbPrywatna = cbPrywatna->isChecked();
  e.eKwota = eKwota->Wartosc();
  e.eData = eData->Data();
}

void TeEdycjaKosztuSamochodu::bsklonujClick() {
  Czytaj();
  logika_.Sklonuj();
  Pokaz();
}

void TeEdycjaKosztuSamochodu::bOKClick() {
  Czytaj();
  logika_.OK();
  cbCel->Zatwierdz();
  accept();
}

void PodlaczEdytorKosztu() {
  Okna().edycjaKosztu = [](EdycjaKosztu& e) {
    TeEdycjaKosztuSamochodu okno(e, QApplication::activeWindow());
    return okno.exec() == QDialog::Accepted;
  };
}

}  // namespace drogowid
