#include "parties/ui/TeWybierzKontrahenta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Kodowanie.h"
#include "parties/ui/PolaStron.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHtmlGrid.h"
#include "widgets/ui/TqpdHtmlLabel.h"

namespace drogowid {

TeWybierzKontrahenta::TeWybierzKontrahenta(tQpdList& lista, tQpdItem* biezacy,
                                           const std::string& podpis, QWidget* rodzic)
    : QDialog(rodzic), logika_(lista), biezacy_(biezacy), podpis_(podpis) {
  setObjectName(QStringLiteral("TeWybierzKontrahenta"));
  setWindowTitle(DoQt(podpis));
  resize(860, 560);

  sgBaza = new TqpdHtmlGrid;
  sgBaza->setObjectName(QStringLiteral("sgBaza"));
  sgBaza->UstawKolumny(4);
  sgBaza->UstawStaleWiersze(1);
  sgBaza->UstawWysokoscWiersza(2 * fontMetrics().height() + 6);
  sgBaza->setSelectionBehavior(QAbstractItemView::SelectRows);
  connect(sgBaza, &TqpdHtmlGrid::Click, this, [this] { PokazWybor(); });
  connect(sgBaza, &TqpdHtmlGrid::DblClick, this, &QDialog::accept);

  auto* etykieta = new QLabel(QStringLiteral("&Filtruj:"));
  eFiltr = new QLineEdit;
  eFiltr->setObjectName(QStringLiteral("eFiltr"));
  etykieta->setBuddy(eFiltr);
  connect(eFiltr, &QLineEdit::textEdited, this, [this](const QString& t) {
    const auto filtr = ZQt(t);
    if (!filtr) return;
    logika_.UstawFiltr(*filtr);
    Odswiez();
  });
  lbLicznik = new QLabel;
  lbINfo = new TqpdHtmlLabel;
  lbINfo->setObjectName(QStringLiteral("lbINfo"));
  lbINfo->setMinimumWidth(240);

  bSortuj = new QPushButton(QStringLiteral("&Sortuj"));
  bEdycja = new QPushButton(QStringLiteral("&Edycja bazy danych..."));
  bOK = new QPushButton(QStringLiteral("&OK"));
  bAnuluj = new QPushButton(QStringLiteral("&Anuluj"));
  bOK->setDefault(true);
  connect(bSortuj, &QPushButton::clicked, this, [this] {
    WykonajZKomunikatem([this] { logika_.Sortuj(); });
    Odswiez();
  });
  connect(bEdycja, &QPushButton::clicked, this, [this] {
    WykonajZKomunikatem([this] { logika_.EdycjaBazy(podpis_); });
    Odswiez();
  });
  connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);

  auto* filtr = new QHBoxLayout;
  filtr->addWidget(etykieta);
  filtr->addWidget(eFiltr, 1);
  filtr->addWidget(lbLicznik);
  auto* lewa = new QVBoxLayout;
  lewa->addLayout(filtr);
  lewa->addWidget(sgBaza, 1);
  auto* przyciski = new QVBoxLayout;
  przyciski->addWidget(lbINfo);
  przyciski->addStretch();
  for (QPushButton* b : {bSortuj, bEdycja, bOK, bAnuluj}) przyciski->addWidget(b);
  auto* uklad = new QHBoxLayout(this);
  uklad->addLayout(lewa, 1);
  uklad->addLayout(przyciski);
}

void TeWybierzKontrahenta::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (pokazany_) return;
  pokazany_ = true;
  const std::string filtr = WyborStrony::ZapamietanyFiltr();
  eFiltr->setText(DoQt(filtr));
  logika_.UstawFiltr(filtr);
  logika_.Pokaz(biezacy_);
  Odswiez();
  connect(this, &QDialog::finished, this,
          [this] { WyborStrony::ZapamietajFiltr(logika_.Filtr()); });
}

void TeWybierzKontrahenta::Odswiez() {
  const auto& wiersze = logika_.Wiersze();
  sgBaza->PoczatekZmian();
  sgBaza->UstawWiersze(static_cast<int>(wiersze.size()) + 1);
  sgBaza->WyczyscKomorki();
  for (int k = 0; k < 4; ++k)
    sgBaza->UstawKomorke(k, 0, DoQt(WyborStrony::Naglowki()[static_cast<size_t>(k)]));
  for (size_t i = 0; i < wiersze.size(); ++i) {
    const int w = static_cast<int>(i) + 1;
    for (int k = 0; k < 4; ++k)
      sgBaza->UstawKomorke(k, w, DoQt(wiersze[i].komorki[static_cast<size_t>(k)]));
    sgBaza->UstawObiekt(0, w, wiersze[i].strona);
    if (wiersze[i].strona && wiersze[i].strona->Domyslny) sgBaza->UstawKolorWiersza(w, Qt::yellow);
  }
  sgBaza->KoniecZmian();
  sgBaza->DopasujKolumny(2);
  sgBaza->UstawWiersz(logika_.Wybrany() + 1);
  lbLicznik->setText(DoQt(logika_.Licznik()));
  lbINfo->setText(DoQt(logika_.Info()));
}

void TeWybierzKontrahenta::PokazWybor() {
  logika_.WybierzWiersz(sgBaza->Wiersz() - 1);
  lbLicznik->setText(DoQt(logika_.Licznik()));
  lbINfo->setText(DoQt(logika_.Info()));
}

void TeWybierzKontrahenta::keyPressEvent(QKeyEvent* e) {
  if (!EnterDoNastepnego(this, e)) QDialog::keyPressEvent(e);
}

}  // namespace drogowid
