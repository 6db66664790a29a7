#include "parties/ui/TeDaneTabela.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "parties/ui/PolaStron.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"

namespace drogowid {

TeDaneTabela::TeDaneTabela(tQpdList& lista, QWidget* rodzic) : QDialog(rodzic), logika_(lista) {
  setObjectName(QStringLiteral("TeDaneTabela"));
  setWindowTitle(QStringLiteral("Dane"));
  resize(900, 520);
  sg = new QTableWidget;
  sg->setObjectName(QStringLiteral("sg"));
  connect(sg, &QTableWidget::cellChanged, this, [this](int w, int k) {
    if (wypelniam_) return;
    const auto tekst = TekstPola(sg->item(w, k)->text());
    if (tekst) logika_.UstawKomorke(w, k, *tekst);
    // A new party on the empty row: a new empty row below it.
    if (logika_.Wierszy() != sg->rowCount())
      Wypelnij();
    else if (!tekst)
      Wypelnij();
  });

  Menu = new QMenu(this);
  QMenu* zapisz = Menu->addMenu(QStringLiteral("Zapisz do pliku"));
  const std::pair<const char*, DaneTabela::Format> formaty[] = {
      {"tekstowego...", DaneTabela::Format::Tekst},
      {"separowanego CSV...", DaneTabela::Format::CSV},
      {"Worda 97...", DaneTabela::Format::Word},
      {"Excela 97...", DaneTabela::Format::Excel},
      {"Html...", DaneTabela::Format::Html}};
  for (const auto& [podpis, format] : formaty) {
    const auto f = format;
    connect(zapisz->addAction(QString::fromUtf8(podpis)), &QAction::triggered, this,
            [this, f] { Wykonaj([this, f] { logika_.ZapiszDoPliku(f); }); });
  }
  connect(Menu->addAction(QStringLiteral("Wydrukuj tabelę...")), &QAction::triggered, this, [this] {
    QPrinter drukarka;
    QPrintDialog dialog(&drukarka, this);
    if (dialog.exec() != QDialog::Accepted) return;
    UstawKursor(kursor::Klepsydra);
    QTextDocument dokument;
    dokument.setHtml(DoQt(logika_.Eksport(DaneTabela::Format::Html)));
    dokument.print(&drukarka);
    UstawKursor(kursor::Domyslny);
  });
  connect(Menu->addAction(QStringLiteral("Import z pliku CSV...")), &QAction::triggered, this,
          [this] { Wykonaj([this] { logika_.ImportCSV(); }); });
  connect(Menu->addAction(QStringLiteral("Eksport do pliku CSV...")), &QAction::triggered, this,
          [this] { Wykonaj([this] { logika_.EksportCSV(); }); });

  auto* edycja = new TqpdClickableLabel(QStringLiteral("Edycja bazy w tabeli..."));
  edycja->UstawDropDownMenu(Menu);
  auto* bOK = new QPushButton(QStringLiteral("OK"));
  auto* bAnuluj = new QPushButton(QStringLiteral("Anuluj"));
  connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  auto* dol = new QHBoxLayout;
  dol->addWidget(edycja);
  dol->addStretch();
  dol->addWidget(bOK);
  dol->addWidget(bAnuluj);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(sg, 1);
  uklad->addLayout(dol);
  Wypelnij();
}

void TeDaneTabela::Wykonaj(const std::function<void()>& akcja) {
  WykonajZKomunikatem(akcja);
  Wypelnij();
}

void TeDaneTabela::Wypelnij() {
  wypelniam_ = true;
  logika_.Wypelnij();
  sg->clear();
  sg->setColumnCount(DaneTabela::Kolumn);
  sg->setRowCount(logika_.Wierszy());
  QStringList naglowki;
  for (const auto& n : DaneTabela::Naglowki()) naglowki << DoQt(n);
  sg->setHorizontalHeaderLabels(naglowki);
  for (int w = 0; w < logika_.Wierszy(); ++w)
    for (int k = 0; k < DaneTabela::Kolumn; ++k)
      sg->setItem(w, k, new QTableWidgetItem(DoQt(logika_.Komorka(w, k))));
  sg->resizeColumnsToContents();
  wypelniam_ = false;
}

void TeDaneTabela::reject() {
  logika_.Cofnij();
  QDialog::reject();
}

void TeDaneTabela::keyPressEvent(QKeyEvent* e) {
  if (!EnterDoNastepnego(this, e)) QDialog::keyPressEvent(e);
}

}  // namespace drogowid
