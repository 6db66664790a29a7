#include "vehicles/ui/TeEdycjaStalejTrasy.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Dialogi.h"
#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "finance/ui/PoleLiczby.h"
#include "vehicles/EdycjaTrasy.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/ui/PolaSamochodow.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdInfoLabel.h"
#include "widgets/ui/TqpdLuEdit.h"

namespace drogowid {
namespace {

QString Q(const char* utf8) {
  return DoQt(cp(utf8));
}

TqpdLuCombo* ComboZHistoria(const char* nazwa, const char* sekcja, QWidget* rodzic) {
  auto* c = new TqpdLuCombo(rodzic);
  c->setObjectName(QLatin1String(nazwa));
  c->setEditable(true);
  c->UstawHistorie(QLatin1String(sekcja), 100, true);
  return c;
}

}  // namespace

TeEdycjaStalejTrasy::TeEdycjaStalejTrasy(EdycjaTrasy& logika, QWidget* rodzic)
    : QDialog(rodzic), logika_(logika) {
  setObjectName(QStringLiteral("TeEdycjaStalejTrasy"));
  setWindowTitle(Q("Stałe trasy"));
  eNazwa = new QLineEdit(this);
  eNazwa->setObjectName(QStringLiteral("eNazwa"));
  eKomentarz = new QPlainTextEdit(this);
  eKomentarz->setObjectName(QStringLiteral("eKomentarz"));
  eKomentarz->setMaximumHeight(60);
  cbSkad = ComboZHistoria("cbSkad", "Przejazd-SkadDokad", this);
  cbDokad = ComboZHistoria("cbDokad", "Przejazd-SkadDokad", this);
  cbCel = ComboZHistoria("cbCel", "Przejazd-Cel", this);
  eOpisPodatkowy = new QLineEdit(this);
  eOpisPodatkowy->setObjectName(QStringLiteral("eOpisPodatkowy"));
  eOdlegosc = PoleCalkowite(" km", -1e6, 1e6, this);
  eOdlegosc->setObjectName(QStringLiteral("eOdlegosc"));
  eOdlegosc->setToolTip(QStringLiteral("-1: zw, -2: nie podlega"));
  cbPrywatna =
      new QCheckBox(Q("to jest trasa prywatna, nie umieszczaj w ewidencji przebiegu"), this);
  cbPrywatna->setObjectName(QStringLiteral("cbPrywatna"));

  pPrzejazd = new QWidget(this);
  pPrzejazd->setObjectName(QStringLiteral("pPrzejazd"));
  eWyjazdDzien = new PoleDaty(pPrzejazd);
  eWyjazdDzien->setObjectName(QStringLiteral("eWyjazdDzien"));
  eWyjazdGodzina = new PoleGodziny(pPrzejazd);
  eWyjazdGodzina->setObjectName(QStringLiteral("eWyjazdGodzina"));
  ePrzyjazdDzien = new PoleDaty(pPrzejazd);
  ePrzyjazdDzien->setObjectName(QStringLiteral("ePrzyjazdDzien"));
  ePrzyjazdGodzina = new PoleGodziny(pPrzejazd);
  ePrzyjazdGodzina->setObjectName(QStringLiteral("ePrzyjazdGodzina"));
  eKierowca = new QLineEdit(pPrzejazd);
  eKierowca->setObjectName(QStringLiteral("eKierowca"));
  eKierowca->setToolTip(Q("Kto prowadził: do ewidencji przebiegu pojazdu (VAT)."));
  eKoszt = PoleKwoty(pPrzejazd);
  eKoszt->setObjectName(QStringLiteral("eKoszt"));
  auto* info = new TqpdInfoLabel(pPrzejazd);
  info->UstawInfoText({Q("Pole to jest wypełniane przez program automatycznie podczas zamykania "
                         "miesiąca, podczas wyliczania kosztów przejazdów samochodem."),
                       Q("Jeśli nie będziesz korzystał z opcji zamykania i przeliczania "
                         "miesiąca, wpisz własny koszt ręcznie.")});
  auto* uklPrzejazdu = new QFormLayout(pPrzejazd);
  auto para = [&](QWidget* a, QWidget* b) {
    auto* h = new QHBoxLayout;
    h->addWidget(a);
    h->addWidget(new QLabel(Q("godzina:"), pPrzejazd));
    h->addWidget(b);
    h->addStretch();
    return h;
  };
  uklPrzejazdu->addRow(Q("Wyjazd - dzień:"), para(eWyjazdDzien, eWyjazdGodzina));
  uklPrzejazdu->addRow(Q("Przyjazd - dzień:"), para(ePrzyjazdDzien, ePrzyjazdGodzina));
  uklPrzejazdu->addRow(Q("kierowca:"), eKierowca);
  auto* kosztUkl = new QHBoxLayout;
  kosztUkl->addWidget(eKoszt);
  kosztUkl->addWidget(info);
  kosztUkl->addStretch();
  uklPrzejazdu->addRow(Q("Koszt przejazdu:"), kosztUkl);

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
  formularz->addRow(Q("skąd:"), cbSkad);
  formularz->addRow(Q("dokąd:"), cbDokad);
  formularz->addRow(Q("cel rzeczywisty:"), cbCel);
  formularz->addRow(Q("opis podatkowy (do ewidencji przebiegu):"), eOpisPodatkowy);
  formularz->addRow(Q("odległość:"), eOdlegosc);
  formularz->addRow(QString(), cbPrywatna);
  auto* przyciski = new QHBoxLayout;
  przyciski->addWidget(bsklonuj);
  przyciski->addStretch();
  przyciski->addWidget(bOK);
  przyciski->addWidget(bAnuluj);
  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(formularz);
  uklad->addWidget(pPrzejazd);
  uklad->addLayout(przyciski);

  connect(bsklonuj, &TqpdClickableLabel::Click, this,
          [this] { WykonajZKomunikatem([this] { bsklonujClick(); }); });
  connect(bOK, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { bOKClick(); }); });
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  PrzechodzEnterem(this);
  pPrzejazd->setVisible(logika_.PanelPrzejazdu());
  Pokaz();
  UstawKursor(kursor::Domyslny);
}

void TeEdycjaStalejTrasy::Pokaz() {
  const EdycjaTrasy& e = logika_;
  bsklonuj->setVisible(e.SklonujWidoczny());
  eNazwa->setText(DoQt(e.eNazwa));
  eKomentarz->setPlainText(DoQt(e.eKomentarz));
  cbSkad->setEditText(DoQt(e.cbSkad));
  cbDokad->setEditText(DoQt(e.cbDokad));
  cbCel->setEditText(DoQt(e.cbCel));
  eOpisPodatkowy->setText(DoQt(e.eOpisPodatkowy));
  eOdlegosc->UstawWartosc(e.eOdlegosc);
  cbPrywatna->setChecked(e.cbPrywatna);
  eWyjazdDzien->UstawDate(e.eWyjazdDzien);
  eWyjazdGodzina->UstawLiczbe(e.eWyjazdGodzina);
  ePrzyjazdDzien->UstawDate(e.ePrzyjazdDzien);
  ePrzyjazdGodzina->UstawLiczbe(e.ePrzyjazdGodzina);
  eKoszt->UstawWartosc(e.eKoszt);
  eKierowca->setText(DoQt(e.eKierowca));
}

void TeEdycjaStalejTrasy::Czytaj() {
  EdycjaTrasy& e = logika_;
  e.eNazwa = TekstRekordu(eNazwa->text(), "nazwa:");
  e.eKomentarz = TekstRekordu(
      eKomentarz->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")), "komentarz:");
  e.cbSkad = TekstRekordu(cbSkad->currentText(), "skąd:");
  e.cbDokad = TekstRekordu(cbDokad->currentText(), "dokąd:");
  e.cbCel = TekstRekordu(cbCel->currentText(), "cel rzeczywisty:");
  e.eOpisPodatkowy = TekstRekordu(eOpisPodatkowy->text(), "opis podatkowy");
  e.eOdlegosc = static_cast<int>(eOdlegosc->Wartosc());
  e.cbPrywatna = cbPrywatna->isChecked();
  e.eWyjazdDzien = eWyjazdDzien->Data();
  e.eWyjazdGodzina = eWyjazdGodzina->Liczba();
  e.ePrzyjazdDzien = ePrzyjazdDzien->Data();
  e.ePrzyjazdGodzina = ePrzyjazdGodzina->Liczba();
  e.eKoszt = eKoszt->Wartosc();
  e.eKierowca = TekstRekordu(eKierowca->text(), "kierowca:");
}

void TeEdycjaStalejTrasy::bsklonujClick() {
  Czytaj();  // the dates typed so far stay when the route has none
  logika_.Sklonuj();
  Pokaz();
}

void TeEdycjaStalejTrasy::bOKClick() {
  Czytaj();
  logika_.OK();
  for (TqpdLuCombo* c : {cbSkad, cbDokad, cbCel}) c->Zatwierdz();
  accept();
}

void PodlaczEdytorTrasy() {
  Okna().edycjaTrasy = [](EdycjaTrasy& e) {
    TeEdycjaStalejTrasy okno(e, QApplication::activeWindow());
    return okno.exec() == QDialog::Accepted;
  };
}

}  // namespace drogowid
