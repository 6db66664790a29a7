#include "vehicles/ui/TeTerminy.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <exception>

#include "base/Dialogi.h"
#include "startup/Start.h"
#include "startup/Wejscia.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/Terminy.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHTMListbox.h"
#include "widgets/ui/TqpdHtmlLabel.h"

namespace drogowid {
TeTerminy::TeTerminy(PrzegladTerminow& logika, QWidget* rodzic) : QDialog(rodzic), logika_(logika) {
  setObjectName("TeTerminy");
  setWindowTitle(Q("Terminy"));

  lbTytul = new TqpdHtmlLabel({}, this);
  lbTytul->setObjectName("lbTytul");
  lbTerminy = new TqpdHTMListbox(this);
  lbTerminy->setObjectName("lbTerminy");
  lbTerminy->UstawPrzewijanieWPoziomie(true);
  eIleDni = new QSpinBox(this);
  eIleDni->setObjectName("eIleDni");
  eIleDni->setRange(0, UstawieniaTerminow::kMaksDni);
  eIleDni->setSuffix(Q(" dni"));
  eIleDni->setValue(logika_.ustawienia.dni);
  cbNaStarcie = new QCheckBox(Q("pokazuj przy starcie programu"), this);
  cbNaStarcie->setObjectName("cbNaStarcie");
  cbNaStarcie->setChecked(logika_.ustawienia.naStarcie);
  bOtworz = new QPushButton(Q("Otwórz samochód..."), this);
  bOtworz->setObjectName("bOtworz");
  bOtworz->setToolTip(Q("Otwiera samochód zaznaczonego terminu (także dwuklik na wierszu)."));
  bZamknij = new QPushButton(Q("Zamknij"), this);
  bZamknij->setObjectName("bZamknij");
  bZamknij->setDefault(true);

  auto* ustawienia = new QHBoxLayout;
  ustawienia->addWidget(new QLabel(Q("Przypominaj o terminach na:"), this));
  ustawienia->addWidget(eIleDni);
  ustawienia->addSpacing(12);
  ustawienia->addWidget(cbNaStarcie);
  ustawienia->addStretch();
  auto* przyciski = new QHBoxLayout;
  przyciski->addWidget(bOtworz);
  przyciski->addStretch();
  przyciski->addWidget(bZamknij);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(lbTytul);
  uklad->addWidget(lbTerminy, 1);
  uklad->addLayout(ustawienia);
  uklad->addLayout(przyciski);
  resize(620, 360);

  connect(eIleDni, &QSpinBox::valueChanged, this, [this](int dni) {
    logika_.UstawDni(dni);
    Odswiez();
  });
  connect(cbNaStarcie, &QCheckBox::toggled, this,
          [this](bool naStarcie) { logika_.UstawNaStarcie(naStarcie); });
  connect(bOtworz, &QPushButton::clicked, this, [this] { bOtworzClick(); });
  connect(lbTerminy, &TqpdHTMListbox::DblClick, this, [this] { bOtworzClick(); });
  connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
  Odswiez();
  lbTerminy->PoszerzDoPozycji();
}

void TeTerminy::Odswiez() {
  lbTytul->setText(DoQt("<b>" + logika_.tytul + "</b>"));
  QStringList wiersze;
  for (const auto& w : logika_.wiersze) wiersze << DoQt(w);
  lbTerminy->UstawPozycje(wiersze);
  if (!wiersze.isEmpty()) lbTerminy->UstawIndeks(0);
  bOtworz->setEnabled(!wiersze.isEmpty() && MoznaOtworzycSamochod());
}

void TeTerminy::bOtworzClick() {
  const int wiersz = lbTerminy->Indeks();
  try {
    logika_.Otworz(wiersz);
  } catch (...) {
    PokazWyjatek(std::current_exception());
  }
  Odswiez();
  lbTerminy->UstawIndeks(std::min(wiersz, lbTerminy->Ilosc() - 1));
}

void PodlaczTerminy() {
  UstawOknoTerminow([](PrzegladTerminow& logika) {
    TeTerminy okno(logika, QApplication::activeWindow());
    okno.exec();
  });
  PodlaczWejscie("Terminy1", [] { PokazTerminy(Qpd_dm_Samochod().ListaSamochodow); });
  // After the step that opens the cars; the status window gives way to the message.
  DodajKrokStartu(EtapStartu::DaneSamochodow, "terminy", [] {
    ZakonczStatus();
    PokazTerminyNaStarcie(Qpd_dm_Samochod().ListaSamochodow);
  });
}

}  // namespace drogowid
