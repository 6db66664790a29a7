#include "vehicles/ui/TeModulSamochody.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "journal/Dziennik.h"
#include "store/QpdList.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/RozliczeniaSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/ui/PolaSamochodow.h"
#include "widgets/ui/OdswiezanieOkien.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdHtmlGrid.h"
#include "widgets/ui/TqpdHtmlLabel.h"

namespace drogowid {
TeModulSamochody::TeModulSamochody(QWidget* rodzic) : QDialog(rodzic) {
  setObjectName(QStringLiteral("TeModulSamochody"));
  setWindowTitle(Q("Samochody"));
  setSizeGripEnabled(true);

  pm = new QMenu(this);
  pm->setObjectName(QStringLiteral("pm"));
  QAction* edycjaMenu = pm->addAction(Q("Edycja danych samochodu..."));
  QAction* usunMenu = pm->addAction(Q("Usuń samochód..."));
  pm->addSeparator();
  QAction* vatMenu = pm->addAction(Q("Ewidencja przebiegu pojazdu (VAT)..."));
  QAction* kilometrowkaMenu = pm->addAction(Q("Kilometrówka..."));
  QAction* podatkiMenu = pm->addAction(Q("Rozliczenie podatkowe samochodu..."));
  QAction* vat26Menu = pm->addAction(Q("VAT-26..."));

  sg = new TqpdHtmlGrid(this);
  sg->setObjectName(QStringLiteral("sg"));
  sg->UstawKolumny(static_cast<int>(WykazSamochodow::Naglowek().size()));
  sg->UstawStaleWiersze(1);
  sg->UstawWysokoscWiersza(35);
  sg->setContextMenuPolicy(Qt::CustomContextMenu);
  for (int k : WykazSamochodow::KolumnyDoPrawej()) sg->UstawWyrownanieKolumny(k, Qt::AlignRight);
  sg->UstawWyrownanieKolumny(WykazSamochodow::KolumnaWysrodkowana(), Qt::AlignHCenter);

  lbPodsumowanie = new TqpdHtmlLabel(QString(), this);
  lbPodsumowanie->setObjectName(QStringLiteral("lbPodsumowanie"));
  QpdRxSpeedButton2 = new QToolButton(this);
  QpdRxSpeedButton2->setObjectName(QStringLiteral("QpdRxSpeedButton2"));
  QpdRxSpeedButton2->setText(Q("zapisz"));
  QpdRxSpeedButton2->setToolTip(Q("zapisz wszystko"));

  auto* naglowek = new TqpdClickableLabel(Q("Wykaz pojazdów"), this);
  naglowek->setObjectName(QStringLiteral("lbWykaz"));
  QFont f = naglowek->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  naglowek->setFont(f);
  naglowek->UstawDropDownMenu(pm);
  naglowek->UstawDropArrowRight(true);

  auto* grupy = new QHBoxLayout;
  auto grupa = [&](const char* tytul) {
    auto* kolumna = new QVBoxLayout;
    auto* t = new TqpdClickableLabel(Q(tytul), this);
    QFont fg = t->font();
    fg.setBold(true);
    t->setFont(fg);
    t->UstawHover(false);
    kolumna->addWidget(t);
    grupy->addLayout(kolumna);
    grupy->setAlignment(kolumna, Qt::AlignTop);
    return kolumna;
  };
  auto wejscie = [&](QVBoxLayout* kolumna, const char* podpis, const char* nazwa) {
    auto* l = new TqpdClickableLabel(Q(podpis), this);
    l->setObjectName(QLatin1String(nazwa));
    l->UstawDotLeft(true);
    kolumna->addWidget(l);
    return l;
  };
  QVBoxLayout* g = grupa("Samochody");
  bUsun = wejscie(g, "Usuń samochód...", "bUsun");
  bEdycja = wejscie(g, "Edycja danych...", "bEdycja");
  bNowa = wejscie(g, "Nowy samochód...", "bNowa");
  g = grupa("Raporty");
  bDziennik = wejscie(g, "Dziennik Blankora", "bDziennik");
  bDrukujWykaz = wejscie(g, "Drukuj wykaz samochodów", "bDrukujWykaz");
  g = grupa("Ten samochód");
  qpdClickableLabel7 = wejscie(g, "Ewidencja przebiegu...", "qpdClickableLabel7");
  qpdClickableLabel5 = wejscie(g, "Koszty i wydatki...", "qpdClickableLabel5");
  bEwidencjaVat = wejscie(g, "Ewidencja przebiegu pojazdu (VAT)...", "bEwidencjaVat");
  bVat26 = wejscie(g, "VAT-26...", "bVat26");
  g = grupa("Rozliczenia");
  qpdClickableLabel9 = wejscie(g, "Kilometrówka", "qpdClickableLabel9");
  qpdClickableLabel10 = wejscie(g, "Podatki", "qpdClickableLabel10");
  bPodatkiWszystkie = wejscie(g, "Podatki - wszystkie samochody", "bPodatkiWszystkie");
  QList<TqpdClickableLabel*> niedostepne{
      wejscie(g, "Rozliczenie miesiąca i roku", "qpdClickableLabel11")};
  grupy->addStretch();

  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(naglowek);
  uklad->addLayout(grupy);
  uklad->addWidget(sg, 1);
  auto* dol = new QHBoxLayout;
  dol->addWidget(lbPodsumowanie, 1);
  dol->addWidget(QpdRxSpeedButton2);
  uklad->addLayout(dol);
  setWindowState(windowState() | Qt::WindowMaximized);
  resize(1000, 600);

  auto obsluz = [this](void (TeModulSamochody::*obsluga)()) {
    return [this, obsluga] { WykonajZKomunikatem([this, obsluga] { (this->*obsluga)(); }); };
  };
  connect(sg, &TqpdHtmlGrid::Click, this, obsluz(&TeModulSamochody::sgClick));
  connect(sg, &TqpdHtmlGrid::DblClick, this, obsluz(&TeModulSamochody::sgDblClick));
  connect(sg, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { pm->popup(sg->viewport()->mapToGlobal(p)); });
  connect(bNowa, &TqpdClickableLabel::Click, this, obsluz(&TeModulSamochody::bNowaClick));
  connect(bEdycja, &TqpdClickableLabel::Click, this, obsluz(&TeModulSamochody::bEdycjaClick));
  connect(edycjaMenu, &QAction::triggered, this, obsluz(&TeModulSamochody::bEdycjaClick));
  connect(bUsun, &TqpdClickableLabel::Click, this, obsluz(&TeModulSamochody::bUsunClick));
  connect(usunMenu, &QAction::triggered, this, obsluz(&TeModulSamochody::bUsunClick));
  connect(qpdClickableLabel7, &TqpdClickableLabel::Click, this,
          obsluz(&TeModulSamochody::PrzejazdyClick));
  connect(qpdClickableLabel5, &TqpdClickableLabel::Click, this,
          obsluz(&TeModulSamochody::KosztyClick));
  connect(bEwidencjaVat, &TqpdClickableLabel::Click, this,
          obsluz(&TeModulSamochody::EwidencjaVatClick));
  connect(vatMenu, &QAction::triggered, this, obsluz(&TeModulSamochody::EwidencjaVatClick));
  connect(qpdClickableLabel9, &TqpdClickableLabel::Click, this,
          obsluz(&TeModulSamochody::KilometrowkaClick));
  connect(kilometrowkaMenu, &QAction::triggered, this,
          obsluz(&TeModulSamochody::KilometrowkaClick));
  connect(qpdClickableLabel10, &TqpdClickableLabel::Click, this,
          obsluz(&TeModulSamochody::PodatkiClick));
  connect(podatkiMenu, &QAction::triggered, this, obsluz(&TeModulSamochody::PodatkiClick));
  connect(bPodatkiWszystkie, &TqpdClickableLabel::Click, this,
          [] { WykonajZKomunikatem([] { DrukujRozliczeniePodatkowe(nullptr); }); });
  connect(bVat26, &TqpdClickableLabel::Click, this, obsluz(&TeModulSamochody::Vat26Click));
  connect(vat26Menu, &QAction::triggered, this, obsluz(&TeModulSamochody::Vat26Click));
  connect(bDrukujWykaz, &TqpdClickableLabel::Click, this,
          obsluz(&TeModulSamochody::bDrukujWykazClick));
  connect(bDziennik, &TqpdClickableLabel::Click, this, [] { WykonajZKomunikatem(PokazDziennik); });
  for (auto* l : niedostepne)
    connect(l, &TqpdClickableLabel::Click, this,
            [] { WykonajZKomunikatem([] { NiedostepnyModul(2002, 11, 30); }); });
  connect(QpdRxSpeedButton2, &QToolButton::clicked, this, [] { SaveAll(); });
  // What another workstation saved shows while the register is open.
  odswiezanie_ = std::make_unique<OdswiezanieOkna>(this, obsluz(&TeModulSamochody::WypelnijListe));
}

TeModulSamochody::~TeModulSamochody() = default;

void TeModulSamochody::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (pokazany_) return;
  pokazany_ = true;
  WykonajZKomunikatem([this] { WypelnijListe(); });
}

void TeModulSamochody::done(int wynik) {
  SaveAll();
  QDialog::done(wynik);
}

TSamochod* TeModulSamochody::ZaznaczonySamochod(bool wymagany) const {
  return wykaz_.ZaznaczonySamochod(sg->Wiersz(), wymagany);
}

void TeModulSamochody::WypelnijListe() {
  const TSamochod* biezacy = ZaznaczonySamochod(false);
  wykaz_.Wypelnij();
  UstawKursor(kursor::Pap(1));
  WypelnijSiatke(
      sg, WykazSamochodow::Naglowek(), wykaz_.IloscWierszy(),
      [this](int r) -> const WierszWykazu& { return wykaz_.Wiersz(r); },
      [this](int r) { return static_cast<TObject*>(wykaz_.Samochod(r)); }, nullptr);
  const int r = wykaz_.WierszSamochodu(biezacy);
  if (r > 0) sg->UstawWiersz(r);
  sg->DopasujKolumny(2);
  lbPodsumowanie->setText(DoQt(wykaz_.Podsumowanie()));
  UstawKursor(kursor::Domyslny);
  sgClick();
}

void TeModulSamochody::sgClick() {
  const bool jest = ZaznaczonySamochod(false) != nullptr;
  bEdycja->setEnabled(jest);
  bUsun->setEnabled(jest);
}

void TeModulSamochody::sgDblClick() {
  if (TSamochod* s = ZaznaczonySamochod(false))
    EdytujSamochod(s);
  else
    NowySamochod();
  WypelnijListe();
}

void TeModulSamochody::bNowaClick() {
  NowySamochod();
  WypelnijListe();
}

void TeModulSamochody::bEdycjaClick() {
  if (EdytujSamochod(ZaznaczonySamochod(true))) WypelnijListe();
}

void TeModulSamochody::bUsunClick() {
  if (wykaz_.Usun(sg->Wiersz())) WypelnijListe();
}

// The register's tax columns follow the trips (km) and costs just edited.
void TeModulSamochody::PrzejazdyClick() {
  PokazPrzejazdy(ZaznaczonySamochod(true)->Przejazdy.get());
  WypelnijListe();
}

void TeModulSamochody::KosztyClick() {
  PokazKoszty(ZaznaczonySamochod(true)->Koszty.get());
  WypelnijListe();
}

void TeModulSamochody::EwidencjaVatClick() {
  DrukujEwidencjeVat(*ZaznaczonySamochod(true));
}

void TeModulSamochody::KilometrowkaClick() {
  DrukujKilometrowke(*ZaznaczonySamochod(true));
}

void TeModulSamochody::PodatkiClick() {
  DrukujRozliczeniePodatkowe(ZaznaczonySamochod(true));
}

void TeModulSamochody::Vat26Click() {
  DrukujVat26(*ZaznaczonySamochod(true));
}

void TeModulSamochody::bDrukujWykazClick() {
  DrukujWykaz(wykaz_.Tabela(), wykaz_.Wydruk(Dzis()));
}

}  // namespace drogowid
