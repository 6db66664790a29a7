#include "vehicles/ui/TeEdycjaStalejTrasy.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/Kodowanie.h"
#include "finance/ui/PoleLiczby.h"
#include "vehicles/EdycjaTrasy.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/ui/PolaSamochodow.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdInfoLabel.h"
#include "widgets/ui/TqpdLuEdit.h"

namespace drogowid {
TeEdycjaStalejTrasy::TeEdycjaStalejTrasy(EdycjaTrasy& logika, QWidget* rodzic)
    : TeEdycjaWpisu(logika, "TeEdycjaStalejTrasy", "Stałe trasy", rodzic), logika_(logika) {
  auto* formularz = new QFormLayout;
  DodajNazwe(formularz);
  cbSkad = ComboZHistoria("cbSkad", "Przejazd-SkadDokad", this);
  cbDokad = ComboZHistoria("cbDokad", "Przejazd-SkadDokad", this);
  formularz->addRow(Q("skąd:"), cbSkad);
  formularz->addRow(Q("dokąd:"), cbDokad);
  DodajCel(formularz);
  eOdlegosc = PoleCalkowite(" km", -1e6, 1e6, this);
  eOdlegosc->setObjectName(QStringLiteral("eOdlegosc"));
  eOdlegosc->setToolTip(QStringLiteral("-1: zw, -2: nie podlega"));
  formularz->addRow(Q("odległość:"), eOdlegosc);
  DodajPrywatna(formularz, "to jest trasa prywatna, nie umieszczaj w ewidencji przebiegu");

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
  info->setObjectName(QStringLiteral("infoKoszt"));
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

  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(formularz);
  uklad->addWidget(pPrzejazd);
  uklad->addLayout(UtworzPrzyciski());
  pPrzejazd->setVisible(logika_.PanelPrzejazdu());
  Zakoncz();
}

void TeEdycjaStalejTrasy::Pokaz() {
  TeEdycjaWpisu::Pokaz();
  const EdycjaTrasy& e = logika_;
  cbSkad->setEditText(DoQt(e.cbSkad));
  cbDokad->setEditText(DoQt(e.cbDokad));
  eOdlegosc->UstawWartosc(e.eOdlegosc);
  eWyjazdDzien->UstawDate(e.eWyjazdDzien);
  eWyjazdGodzina->UstawLiczbe(e.eWyjazdGodzina);
  ePrzyjazdDzien->UstawDate(e.ePrzyjazdDzien);
  ePrzyjazdGodzina->UstawLiczbe(e.ePrzyjazdGodzina);
  eKoszt->UstawWartosc(e.eKoszt);
  eKierowca->setText(DoQt(e.eKierowca));
}

void TeEdycjaStalejTrasy::Czytaj() {
  TeEdycjaWpisu::Czytaj();
  EdycjaTrasy& e = logika_;
  e.cbSkad = TekstRekordu(cbSkad->currentText(), "skąd:");
  e.cbDokad = TekstRekordu(cbDokad->currentText(), "dokąd:");
  e.eOdlegosc = static_cast<int>(eOdlegosc->Wartosc());
  e.eWyjazdDzien = eWyjazdDzien->Data("Wyjazd - dzień:");
  e.eWyjazdGodzina = eWyjazdGodzina->Liczba("Wyjazd - godzina");
  e.ePrzyjazdDzien = ePrzyjazdDzien->Data("Przyjazd - dzień:");
  e.ePrzyjazdGodzina = ePrzyjazdGodzina->Liczba("Przyjazd - godzina");
  e.eKoszt = eKoszt->Wartosc();
  e.eKierowca = TekstRekordu(eKierowca->text(), "kierowca:");
}

void TeEdycjaStalejTrasy::ZatwierdzHistorie() {
  for (TqpdLuCombo* c : {cbSkad, cbDokad, cbCel}) c->Zatwierdz();
}

void PodlaczEdytorTrasy() {
  Okna().edycjaTrasy = [](EdycjaTrasy& e) {
    TeEdycjaStalejTrasy okno(e, QApplication::activeWindow());
    return okno.exec() == QDialog::Accepted;
  };
}

}  // namespace drogowid
