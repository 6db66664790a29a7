#include "widgets/ui/PomocOkien.h"

#include <QApplication>

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

#include <cmath>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {

void PokazWyjatek(std::exception_ptr wyjatek) {
  try {
    std::rethrow_exception(wyjatek);
  } catch (const KoniecProgramu& k) {
    QApplication::exit(k.kod);
  } catch (const Wyjatek& e) {
    Potwierdz(e.Komunikat());
  } catch (const std::exception& e) {
    // Library messages are English UTF-8; what the code page cannot hold is dropped.
    std::string tekst;
    for (const char c : std::string(e.what()))
      if (static_cast<unsigned char>(c) < 128) tekst += c;
    Potwierdz("%" + (tekst.empty() ? cp("Nieznany błąd.") : tekst));
  } catch (...) {
    Potwierdz(cp("%Nieznany błąd."));
  }
}

bool ZObslugaBledow(const std::function<bool()>& obsluga) {
  try {
    return obsluga();
  } catch (...) {
    UstawKursor(kursor::Domyslny);
    PokazWyjatek(std::current_exception());
    return false;
  }
}

void WykonajZKomunikatem(const std::function<void()>& obsluga) {
  try {
    obsluga();
  } catch (const Wyjatek& w) {
    Potwierdz(w.Komunikat());
  }
}

QHBoxLayout* RzadPrzyciskow(std::initializer_list<QWidget*> przyciski) {
  auto* rzad = new QHBoxLayout;
  rzad->addStretch();
  for (QWidget* p : przyciski) rzad->addWidget(p);
  return rzad;
}

void WypelnijSiatke(QTableWidget* siatka, const std::vector<std::vector<std::string>>& wiersze,
                    bool doPrawej) {
  siatka->clear();
  if (wiersze.empty()) {
    siatka->setRowCount(0);
    return;
  }
  const int kolumn = static_cast<int>(wiersze[0].size());
  siatka->setColumnCount(kolumn);
  siatka->setRowCount(static_cast<int>(wiersze.size()) - 1);
  QStringList naglowki;
  for (const auto& n : wiersze[0]) naglowki << DoQt(n);
  siatka->setHorizontalHeaderLabels(naglowki);
  static const QString czerwony = QStringLiteral("<font color=\"clRed\">");
  for (size_t w = 1; w < wiersze.size(); ++w) {
    for (size_t k = 0; k < wiersze[w].size() && static_cast<int>(k) < kolumn; ++k) {
      QString tekst = DoQt(wiersze[w][k]);
      const bool naCzerwono = tekst.startsWith(czerwony);
      if (naCzerwono) tekst = tekst.mid(czerwony.size()).remove(QStringLiteral("</font>"));
      auto* komorka = new QTableWidgetItem(tekst);
      komorka->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (naCzerwono) komorka->setForeground(QBrush(Qt::red));
      if (doPrawej) komorka->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      siatka->setItem(static_cast<int>(w) - 1, static_cast<int>(k), komorka);
    }
  }
  siatka->resizeColumnsToContents();
  for (int k = 0; k < kolumn; ++k) siatka->setColumnWidth(k, siatka->columnWidth(k) + 2);
}

QDate DataQt(double data) {
  if (data == 0) return {};
  int r = 0, m = 0, d = 0;
  DekodujDate(data, r, m, d);
  return QDate(r, m, d);
}

double DataZQt(const QDate& data) {
  if (!data.isValid()) return 0;
  return KodujDate(data.year(), data.month(), data.day());
}

}  // namespace drogowid
