#include "parties/ui/TeDane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "base/Kodowanie.h"
#include "parties/BazaDanych.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/RendererZnacznikow.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdHtmlGrid.h"
#include "widgets/ui/TqpdHtmlLabel.h"

namespace drogowid {

TeDane::TeDane(tQpdList& lista, const std::string& podpis, QWidget* rodzic)
    : QDialog(rodzic), logika_(lista) {
  setObjectName(QStringLiteral("TeDane"));
  setWindowTitle(DoQt(podpis));
  resize(820, 560);

  auto* lewa = new QVBoxLayout;
  lewa->addWidget(Etykieta("Edycja...", &ListaStron::Edycja));
  lewa->addWidget(Etykieta("Dodaj kopię...", &ListaStron::DodajKopie));
  lewa->addWidget(Etykieta("Usuń", &ListaStron::Usun));
  lewa->addWidget(Etykieta("Dodaj nowego...", &ListaStron::DodajNowego));
  lewa->addWidget(Etykieta("Sortuj...", &ListaStron::Sortuj));
  auto* tabela = new TqpdClickableLabel(QStringLiteral("Pokaż jako tabelę..."));
  connect(tabela, &TqpdClickableLabel::Click, this, [this] {
    WykonajZKomunikatem([this] {
      if (OtwieraczeStron().tabela) OtwieraczeStron().tabela(logika_.Lista());
      logika_.Wypelnij();
    });
    Odswiez();
  });
  lewa->addWidget(tabela);
  lewa->addWidget(Etykieta("Usuń zbędne klony", &ListaStron::UsunKlony));
  lewa->addWidget(Etykieta("Wyszukaj", &ListaStron::Wyszukaj));
  lewa->addStretch();
  auto* przesuniecia = new QHBoxLayout;
  przesuniecia->addWidget(Etykieta(" < w górę ", &ListaStron::WGore));
  przesuniecia->addWidget(Etykieta(" w dół > ", &ListaStron::WDol));
  lewa->addLayout(przesuniecia);
  bZamknij = new QPushButton(QStringLiteral("Zamknij"));
  lewa->addWidget(bZamknij);
  connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);

  sgBaza = new TqpdHtmlGrid;
  sgBaza->setObjectName(QStringLiteral("sgBaza"));
  sgBaza->UstawKolumny(1);
  sgBaza->UstawStaleWiersze(0);
  sgBaza->UstawWysokoscWiersza(3 * fontMetrics().height() + 6);
  sgBaza->horizontalHeader()->setStretchLastSection(true);
  connect(sgBaza, &TqpdHtmlGrid::Click, this, [this] { sgBazaClick(); });
  connect(sgBaza, &TqpdHtmlGrid::DblClick, this, [this] {
    WykonajZKomunikatem([this] { logika_.PodwojneKlikniecie(sgBaza->Wiersz()); });
    Odswiez();
  });
  lbLicznik = new QLabel;
  auto* srodek = new QVBoxLayout;
  srodek->addWidget(sgBaza, 1);
  srodek->addWidget(lbLicznik);

  lbZawartosc = new TqpdHtmlLabel;
  lbZawartosc->setObjectName(QStringLiteral("lbZawartosc"));
  lbZawartosc->setMinimumWidth(240);
  logika_.poWypelnieniu = [this] { Odswiez(); };
  auto* prawa = new QVBoxLayout;
  prawa->addWidget(lbZawartosc);
  prawa->addStretch();

  auto* uklad = new QHBoxLayout(this);
  uklad->addLayout(lewa);
  uklad->addLayout(srodek, 1);
  uklad->addLayout(prawa);

  PopupMenu = new QMenu(this);
  const auto pozycja = [this](const char* tekst, const char* skrot, void (ListaStron::*akcja)()) {
    QAction* a = PopupMenu->addAction(DoQt(cp(tekst)));
    if (skrot) a->setShortcut(QKeySequence(QString::fromLatin1(skrot)));
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, akcja] { Wykonaj(akcja); });
  };
  pozycja("Nowy", "Ctrl+N", &ListaStron::DodajNowego);
  pozycja("Dodaj kopię", nullptr, &ListaStron::DodajKopie);
  pozycja("Usuń", "Ctrl+Del", &ListaStron::Usun);
  pozycja("Przenieś w górę listy", "Ctrl+Up", &ListaStron::WGore);
  pozycja("Przenieś w dół listy", "Ctrl+Down", &ListaStron::WDol);
  pozycja("Sortuj", nullptr, &ListaStron::Sortuj);
  QAction* zamknij = PopupMenu->addAction(QStringLiteral("Zamknij"));
  connect(zamknij, &QAction::triggered, this, &QDialog::accept);
  sgBaza->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(sgBaza, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu->popup(sgBaza->viewport()->mapToGlobal(p)); });
}

TqpdClickableLabel* TeDane::Etykieta(const char* podpis, void (ListaStron::*akcja)()) {
  auto* e = new TqpdClickableLabel(DoQt(cp(podpis)));
  connect(e, &TqpdClickableLabel::Click, this, [this, akcja] { Wykonaj(akcja); });
  return e;
}

void TeDane::Wykonaj(void (ListaStron::*akcja)()) {
  WykonajZKomunikatem([this, akcja] { (logika_.*akcja)(); });
  Odswiez();
}

void TeDane::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  logika_.Pokaz();
  Odswiez();
}

void TeDane::done(int wynik) {
  WykonajZKomunikatem([this] { logika_.Zamknij(); });
  QDialog::done(wynik);
}

void TeDane::Odswiez() {
  const auto& wiersze = logika_.Wiersze();
  sgBaza->PoczatekZmian();
  sgBaza->UstawWiersze(std::max<int>(1, static_cast<int>(wiersze.size())));
  sgBaza->WyczyscKomorki();
  for (size_t i = 0; i < wiersze.size(); ++i) {
    const int w = static_cast<int>(i);
    const QString tekst = DoQt(wiersze[i].tekst);
    sgBaza->UstawKomorke(0, w, tekst);
    // A default party has a fourth line: its row grows to show it.
    const int wysokosc =
        std::max(sgBaza->WysokoscWiersza(),
                 static_cast<int>(std::ceil(WysokoscZnacznikow(sgBaza->font(), tekst))) + 6);
    if (sgBaza->rowHeight(w) != wysokosc) sgBaza->setRowHeight(w, wysokosc);
    sgBaza->UstawObiekt(0, w, wiersze[i].strona);
    // Default parties stand out in yellow.
    if (wiersze[i].strona && wiersze[i].strona->Domyslny) sgBaza->UstawKolorWiersza(w, Qt::yellow);
  }
  sgBaza->KoniecZmian();
  if (logika_.Wybrany() >= 0) sgBaza->UstawWiersz(logika_.Wybrany());
  lbLicznik->setText(DoQt(logika_.Licznik()));
  lbZawartosc->setText(DoQt(logika_.Szczegoly()));
}

void TeDane::sgBazaClick() {
  logika_.WybierzWiersz(sgBaza->Wiersz());
  lbLicznik->setText(DoQt(logika_.Licznik()));
  lbZawartosc->setText(DoQt(logika_.Szczegoly()));
}

}  // namespace drogowid
