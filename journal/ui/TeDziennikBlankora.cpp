#include "journal/ui/TeDziennikBlankora.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "journal/ui/DziennikOkna.h"
#include "journal/ui/ObrazkiRodzajow.h"
#include "widgets/ui/PoleDaty.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdHTMListbox.h"
#include "widgets/ui/TqpdHtmlGrid.h"
#include "widgets/ui/TqpdHtmlLabel.h"

namespace drogowid {
namespace {

PoleDaty* PoleZakresu(QWidget* rodzic, const char* nazwa) {
  auto* e = new PoleDaty(rodzic);
  e->setObjectName(QLatin1String(nazwa));
  return e;
}

}  // namespace

TeDziennikBlankora::TeDziennikBlankora(tQpdList& dziennik, QWidget* rodzic)
    : QDialog(rodzic), logika_(dziennik) {
  setObjectName(QStringLiteral("TeDziennikBlankora"));
  setWindowTitle(Q("Dziennik Blankora"));
  DodajObrazkiRodzajow();
  resize(980, 640);

  PopupMenu1 = new QMenu(this);
  const auto akcja = [&](const char* podpis, const char* nazwa) {
    QAction* a = PopupMenu1->addAction(Q(podpis));
    a->setObjectName(QLatin1String(nazwa));
    return a;
  };
  UsunTenWpis = akcja("Usuń ten wpis", "Usuntenwpis1");
  EdytujDanePrzelewu = akcja("Edytuj dane przelewu...", "Edytujdaneprzelewu1");
  Edytuj = akcja("Edytuj...", "Edytuj1");
  ZaznaczZbiorowke = akcja("Zaznacz, że ten przelew już był na zbiorówce", "Zaznacz1");
  PopupMenu1->addSeparator();
  DrukujDziennik = akcja("Drukuj Dziennik Blankora", "DrukujDziennikBlankora1");
  ZachowajDoPliku = akcja("Zachowaj do pliku...", "Zachowajdopliku1");
  connect(PopupMenu1, &QMenu::aboutToShow, this,
          [this] { ZaznaczZbiorowke->setVisible(logika_.MoznaZaznaczycZbiorowke()); });
  const auto polecenie = [this](QAction* a, std::function<void()> f) {
    connect(a, &QAction::triggered, this, [f = std::move(f)] {
      ZObslugaBledow([&] {
        f();
        return true;
      });
    });
  };
  polecenie(UsunTenWpis, [this] {
    logika_.UsunWpis();
    Pokaz();
  });
  polecenie(EdytujDanePrzelewu, [this] {
    if (logika_.EdytujPrzelew()) Pokaz();
  });
  polecenie(Edytuj, [this] {
    if (logika_.Edytuj()) Pokaz();
  });
  polecenie(ZaznaczZbiorowke, [this] {
    logika_.ZaznaczZbiorowke();
    sgDZiennikClick();
  });
  polecenie(DrukujDziennik, [this] { Drukuj(); });
  polecenie(ZachowajDoPliku, [this] {
    if (logika_.ZachowajDoPliku()) Pokaz();
  });

  qpdClickableLabel1 = new TqpdClickableLabel(Q("  Dziennik Blankora..."), this);
  qpdClickableLabel1->setObjectName(QStringLiteral("qpdClickableLabel1"));
  qpdClickableLabel1->UstawDropDownMenu(PopupMenu1);
  QFont duza = qpdClickableLabel1->font();
  duza.setPointSize(duza.pointSize() + 4);
  duza.setBold(true);
  qpdClickableLabel1->setFont(duza);

  deDziennikOd = PoleZakresu(this, "deDziennikOd");
  deDziennikDo = PoleZakresu(this, "deDziennikDo");
  deDziennikOd->UstawDate(logika_.deDziennikOd);
  deDziennikDo->UstawDate(logika_.deDziennikDo);
  eWTresci = new QLineEdit(this);
  eWTresci->setObjectName(QStringLiteral("eWTresci"));
  eWDAnych = new QLineEdit(this);
  eWDAnych->setObjectName(QStringLiteral("eWDAnych"));

  auto* filtry = new QGridLayout;
  filtry->addWidget(new QLabel(Q("drukowane od"), this), 0, 0);
  filtry->addWidget(deDziennikOd, 0, 1);
  filtry->addWidget(new QLabel(Q("do"), this), 0, 2);
  filtry->addWidget(deDziennikDo, 0, 3);
  filtry->addWidget(new QLabel(Q("zawierające w treści:"), this), 1, 0);
  filtry->addWidget(eWTresci, 1, 1, 1, 3);
  filtry->addWidget(new QLabel(Q("w nazwie kontrahenta lub użytkownika:"), this), 2, 0);
  filtry->addWidget(eWDAnych, 2, 1, 1, 3);

  const auto pole = [this](const char* podpis, const char* nazwa) {
    auto* c = new QCheckBox(Q(podpis), this);
    c->setObjectName(QLatin1String(nazwa));
    return c;
  };
  cbPrzelewy = pole("przelewy", "cbPrzelewy");
  cbWplaty = pole("wpłaty gotówkowe", "cbWplaty");
  cbZUSy = pole("przelewy i wpłaty ZUS", "cbZUSy");
  cbKasowe = pole("kasowe", "cbKasowe");
  cbFaktury = pole("faktury i rachunki", "cbFaktury");
  cbInneDruki = pole("inne druki", "cbInneDruki");
  cbPoczta = pole("poczta i korespondencja", "cbPoczta");
  cbSkracaj = pole("skracaj za długie teksty", "cbSkracaj");
  cbSkracaj->setChecked(logika_.cbSkracaj);
  auto* rodzaje = new QGridLayout;
  const QCheckBox* kolejne[] = {cbPrzelewy, cbWplaty,    cbZUSy,   cbKasowe,
                                cbFaktury,  cbInneDruki, cbPoczta, cbSkracaj};
  for (int i = 0; i < 8; ++i) rodzaje->addWidget(const_cast<QCheckBox*>(kolejne[i]), i / 4, i % 4);

  sgDZiennik = new TqpdHtmlGrid(this);
  sgDZiennik->setObjectName(QStringLiteral("sgDZiennik"));
  sgDZiennik->setAlternatingRowColors(true);
  sgDZiennik->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(sgDZiennik, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(sgDZiennik->viewport()->mapToGlobal(p)); });
  connect(sgDZiennik, &TqpdHtmlGrid::Click, this, &TeDziennikBlankora::sgDZiennikClick);
  connect(sgDZiennik, &TqpdHtmlGrid::DblClick, this, &TeDziennikBlankora::sgDZiennikDblClick);

  lbSuma = new TqpdHtmlLabel({}, this);
  lbSuma->setObjectName(QStringLiteral("lbSuma"));

  auto* panel2 = new QWidget(this);
  panel2->setObjectName(QStringLiteral("Panel2"));
  auto* ukladPodgladu = new QVBoxLayout(panel2);
  ukladPodgladu->setContentsMargins(0, 0, 0, 0);
  ukladPodgladu->addWidget(new QLabel(Q(" Podgląd zawartości:"), panel2));
  lbZawartosc = new TqpdHTMListbox(panel2);
  lbZawartosc->setObjectName(QStringLiteral("lbZawartosc"));
  ukladPodgladu->addWidget(lbZawartosc);
  bWydrukujJeszczeRaz = new QPushButton(Q("Wydrukuj jeszcze raz..."), panel2);
  bWydrukujJeszczeRaz->setObjectName(QStringLiteral("bWydrukujJeszczeRaz"));
  bImportujDoMK = new QPushButton(Q("Importuj do Zuduvo Zezad"), panel2);
  bImportujDoMK->setObjectName(QStringLiteral("bImportujDoMK"));
  // The finance module it hands entries to is not part of this program.
  bImportujDoMK->setEnabled(false);
  auto* przyciski = new QHBoxLayout;
  przyciski->addWidget(bWydrukujJeszczeRaz);
  przyciski->addWidget(bImportujDoMK);
  przyciski->addStretch();
  ukladPodgladu->addLayout(przyciski);
  connect(bWydrukujJeszczeRaz, &QPushButton::clicked, this, [this] {
    ZObslugaBledow([this] {
      logika_.WydrukujJeszczeRaz();
      return true;
    });
  });

  auto* podzial = new QSplitter(Qt::Vertical, this);
  podzial->addWidget(sgDZiennik);
  podzial->addWidget(panel2);
  podzial->setStretchFactor(0, 3);
  podzial->setStretchFactor(1, 1);

  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(qpdClickableLabel1);
  uklad->addLayout(filtry);
  uklad->addLayout(rodzaje);
  uklad->addWidget(podzial, 1);
  uklad->addWidget(lbSuma);

  for (QCheckBox* c :
       {cbPrzelewy, cbWplaty, cbZUSy, cbKasowe, cbFaktury, cbInneDruki, cbPoczta, cbSkracaj})
    connect(c, &QCheckBox::toggled, this, &TeDziennikBlankora::Odswiez);
  connect(deDziennikOd, &QLineEdit::editingFinished, this, &TeDziennikBlankora::Odswiez);
  connect(deDziennikDo, &QLineEdit::editingFinished, this, &TeDziennikBlankora::Odswiez);
  connect(eWTresci, &QLineEdit::textChanged, this, &TeDziennikBlankora::Odswiez);
  connect(eWDAnych, &QLineEdit::textChanged, this, &TeDziennikBlankora::Odswiez);

  Odswiez();
}

void TeDziennikBlankora::Odswiez() {
  if (wypelnianie_) return;
  // A day refused keeps the list as it was; an empty field bounds nothing.
  const auto od = deDziennikOd->DataZKomunikatem("drukowane od");
  const auto doDnia = od ? deDziennikDo->DataZKomunikatem("drukowane do") : std::nullopt;
  if (!od || !doDnia) return;
  logika_.deDziennikOd = *od;
  logika_.deDziennikDo = *doDnia != 0 ? *doDnia : KodujDate(9999, 12, 31);
  // A character the files cannot hold can match nothing: it filters everything out.
  logika_.eWTresci = ZQt(eWTresci->text()).value_or(std::string("\x01"));
  logika_.eWDAnych = ZQt(eWDAnych->text()).value_or(std::string("\x01"));
  unsigned r = 0;
  const std::pair<QCheckBox*, FiltrRodzaju> pola[] = {
      {cbPrzelewy, FiltrPrzelewy}, {cbWplaty, FiltrWplaty},   {cbZUSy, FiltrZUS},
      {cbKasowe, FiltrKasowe},     {cbFaktury, FiltrFaktury}, {cbInneDruki, FiltrInne},
      {cbPoczta, FiltrPoczta}};
  for (const auto& [pole, bit] : pola)
    if (pole->isChecked()) r |= bit;
  logika_.rodzaje = r;
  logika_.cbSkracaj = cbSkracaj->isChecked();
  logika_.Wypelnij();
  Pokaz();
}

void TeDziennikBlankora::Pokaz() {
  wypelnianie_ = true;
  const auto& wiersze = logika_.Wiersze();
  sgDZiennik->PoczatekZmian();
  sgDZiennik->UstawKolumny(8);
  sgDZiennik->UstawWiersze(static_cast<int>(wiersze.size()));
  sgDZiennik->UstawStaleWiersze(1);
  sgDZiennik->WyczyscKomorki();
  for (size_t w = 0; w < wiersze.size(); ++w)
    for (size_t k = 0; k < wiersze[w].size(); ++k)
      sgDZiennik->UstawKomorke(static_cast<int>(k), static_cast<int>(w), DoQt(wiersze[w][k]));
  for (int k : {0, 3, 4, 5}) sgDZiennik->UstawWyrownanieKolumny(k, Qt::AlignRight);
  sgDZiennik->KoniecZmian();
  sgDZiennik->DopasujKolumny();
  lbSuma->setText(DoQt(logika_.lbSuma()));
  if (logika_.Wybrany() >= 0) sgDZiennik->UstawWiersz(logika_.Wybrany() + 1);
  wypelnianie_ = false;
  sgDZiennikClick();
}

void TeDziennikBlankora::sgDZiennikClick() {
  if (!wypelnianie_) logika_.Wybierz(sgDZiennik->Wiersz() - 1);
  QStringList linie;
  for (const auto& l : logika_.Podglad()) linie << DoQt(l);
  lbZawartosc->UstawPozycje(linie);
}

void TeDziennikBlankora::sgDZiennikDblClick() {
  sgDZiennikClick();
  ZObslugaBledow([this] {
    if (logika_.Edytuj()) Pokaz();
    return true;
  });
}

void TeDziennikBlankora::Drukuj() {
  DrukujTabeleDziennika(logika_.WierszeDoDruku(), this);
}

}  // namespace drogowid
