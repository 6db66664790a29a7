#include "vehicles/ui/TeEdycjaWpisu.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/Dialogi.h"
#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "vehicles/EdycjaWpisu.h"
#include "vehicles/ui/PolaSamochodow.h"
#include "widgets/ui/KolejnoscOkien.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdLuEdit.h"

namespace drogowid {
TqpdLuCombo* ComboZHistoria(const char* nazwa, const char* sekcja, QWidget* rodzic) {
  auto* c = new TqpdLuCombo(rodzic);
  c->setObjectName(QLatin1String(nazwa));
  c->setEditable(true);
  c->UstawHistorie(QLatin1String(sekcja), 100, true);
  return c;
}

TeEdycjaWpisu::TeEdycjaWpisu(EdycjaWpisu& logika, const char* nazwa, const char* tytulUtf8,
                             QWidget* rodzic)
    : QDialog(rodzic), logika_(logika) {
  setObjectName(QLatin1String(nazwa));
  setWindowTitle(Q(tytulUtf8));
}

void TeEdycjaWpisu::DodajNazwe(QFormLayout* formularz) {
  eNazwa = new QLineEdit(this);
  eNazwa->setObjectName(QStringLiteral("eNazwa"));
  eKomentarz = new QPlainTextEdit(this);
  eKomentarz->setObjectName(QStringLiteral("eKomentarz"));
  eKomentarz->setMaximumHeight(60);
  formularz->addRow(Q("nazwa:"), eNazwa);
  formularz->addRow(Q("komentarz:"), eKomentarz);
}

void TeEdycjaWpisu::DodajCel(QFormLayout* formularz) {
  cbCel = ComboZHistoria("cbCel", "Przejazd-Cel", this);
  eOpisPodatkowy = new QLineEdit(this);
  eOpisPodatkowy->setObjectName(QStringLiteral("eOpisPodatkowy"));
  formularz->addRow(Q("cel rzeczywisty:"), cbCel);
  formularz->addRow(Q("opis podatkowy (do ewidencji przebiegu):"), eOpisPodatkowy);
}

void TeEdycjaWpisu::DodajPrywatna(QFormLayout* formularz, const char* opisUtf8) {
  cbPrywatna = new QCheckBox(Q(opisUtf8), this);
  cbPrywatna->setObjectName(QStringLiteral("cbPrywatna"));
  formularz->addRow(QString(), cbPrywatna);
}

QHBoxLayout* TeEdycjaWpisu::UtworzPrzyciski() {
  bsklonuj = new TqpdClickableLabel(Q("sklonuj z..."), this);
  bsklonuj->setObjectName(QStringLiteral("bsklonuj"));
  bOK = new QPushButton(QStringLiteral("OK"), this);
  bOK->setObjectName(QStringLiteral("bOK"));
  bOK->setDefault(true);
  bAnuluj = new QPushButton(Q("Anuluj"), this);
  bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
  auto* przyciski = new QHBoxLayout;
  przyciski->addWidget(bsklonuj);
  przyciski->addStretch();
  przyciski->addWidget(bOK);
  przyciski->addWidget(bAnuluj);
  connect(bsklonuj, &TqpdClickableLabel::Click, this,
          [this] { WykonajZKomunikatem([this] { bsklonujClick(); }); });
  connect(bOK, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { bOKClick(); }); });
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  return przyciski;
}

void TeEdycjaWpisu::Zakoncz() {
  PrzechodzEnterem(this);
  PrzygotujOkno(this);
  Pokaz();
  UstawKursor(kursor::Domyslny);
}

void TeEdycjaWpisu::Pokaz() {
  const EdycjaWpisu& e = logika_;
  bsklonuj->setVisible(e.SklonujWidoczny());
  eNazwa->setText(DoQt(e.eNazwa));
  eKomentarz->setPlainText(DoQt(e.eKomentarz));
  cbCel->setEditText(DoQt(e.cbCel));
  eOpisPodatkowy->setText(DoQt(e.eOpisPodatkowy));
  cbPrywatna->setChecked(e.cbPrywatna);
}

void TeEdycjaWpisu::Czytaj() {
  EdycjaWpisu& e = logika_;
  e.eNazwa = TekstRekordu(eNazwa->text(), "nazwa:");
  e.eKomentarz = TekstRekordu(
      eKomentarz->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")), "komentarz:");
  e.cbCel = TekstRekordu(cbCel->currentText(), "cel rzeczywisty:");
  e.eOpisPodatkowy = TekstRekordu(eOpisPodatkowy->text(), "opis podatkowy");
  e.cbPrywatna = cbPrywatna->isChecked();
}

void TeEdycjaWpisu::ZatwierdzHistorie() {
  cbCel->Zatwierdz();
}

void TeEdycjaWpisu::bsklonujClick() {
  Czytaj();  // the dates typed so far stay when the picked record has none
  logika_.Sklonuj();
  Pokaz();
}

void TeEdycjaWpisu::bOKClick() {
  Czytaj();
  logika_.OK();
  ZatwierdzHistorie();
  accept();
}

}  // namespace drogowid
