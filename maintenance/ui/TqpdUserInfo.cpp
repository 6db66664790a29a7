/*
 * Implements a two-column caption/value grid and TqpdUserData on top of it. TqpdUserData loads the
 * stored contact fields into the grid with signals blocked. It then saves all fields after every
 * item change and once more on destruction.
 */
#include "maintenance/ui/TqpdUserInfo.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "widgets/ui/TekstQt.h"

namespace drogowid {

TqpdUserInfo::TqpdUserInfo(QWidget* rodzic) : QTableWidget(rodzic) {
  setColumnCount(2);
  horizontalHeader()->setVisible(false);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(17);
  setColumnWidth(0, 80);
  setTabKeyNavigation(true);
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  UstawWiersze(WierszeDanych({}));
}

void TqpdUserInfo::UstawWiersze(const Wiersze& wiersze) {
  setRowCount(static_cast<int>(wiersze.size()));
  for (int i = 0; i < rowCount(); ++i) {
    auto* podpis = new QTableWidgetItem(DoQt(wiersze[static_cast<size_t>(i)].first));
    // Captions get only ItemIsEnabled, so they cannot be selected or edited; only column 1 takes
    // input.
    podpis->setFlags(Qt::ItemIsEnabled);
    podpis->setBackground(palette().button());
    setItem(i, 0, podpis);
    setItem(i, 1, new QTableWidgetItem(DoQt(wiersze[static_cast<size_t>(i)].second)));
  }
}

Wiersze TqpdUserInfo::WierszeSiatki() const {
  Wiersze w;
  for (int i = 0; i < rowCount(); ++i)
    w.emplace_back(ZQt(item(i, 0) ? item(i, 0)->text() : QString()).value_or(""), PobierzPole(i));
  return w;
}

std::string TqpdUserInfo::PobierzPole(int wiersz) const {
  const QTableWidgetItem* k = wiersz >= 0 && wiersz < rowCount() ? item(wiersz, 1) : nullptr;
  return k ? ZQt(k->text()).value_or("") : std::string();
}

void TqpdUserInfo::keyPressEvent(QKeyEvent* e) {
  // Enter outside editing moves to the value cell of the next row. On the last row, or while
  // editing, the key falls through to the default handling.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != EditingState &&
      currentRow() + 1 < rowCount()) {
    setCurrentCell(currentRow() + 1, 1);
    return;
  }
  QTableWidget::keyPressEvent(e);
}

void TqpdUserInfo::resizeEvent(QResizeEvent* e) {
  QTableWidget::resizeEvent(e);
  // The value column takes the viewport width minus the caption column and 16 pixels, never less
  // than 40. Example: a 300-pixel viewport gives 300-80-16 = 204.
  setColumnWidth(1, std::max(40, viewport()->width() - columnWidth(0) - 16));
}

TqpdUserData::TqpdUserData(QWidget* rodzic) : TqpdUserInfo(rodzic) {
  WczytajDane();
  connect(this, &QTableWidget::itemChanged, this, [this] { ZapiszDane(); });
}

TqpdUserData::~TqpdUserData() {
  ZapiszDane();
}

void TqpdUserData::WczytajDane() {
  // Blocking signals stops the itemChanged connection from saving half-replaced rows.
  const QSignalBlocker cicho(this);
  UstawWiersze(WierszeDanych(WczytajDaneUzytkownika()));
}

void TqpdUserData::ZapiszDane() {
  ZapiszDaneUzytkownika(Dane());
}

std::array<std::string, LiczbaDanychUzytkownika> TqpdUserData::Dane() const {
  std::array<std::string, LiczbaDanychUzytkownika> d;
  // Reads the first LiczbaDanychUzytkownika rows by index; rows beyond the grid come back empty
  // through PobierzPole.
  for (int i = 0; i < LiczbaDanychUzytkownika; ++i) d[static_cast<size_t>(i)] = PobierzPole(i);
  return d;
}

}  // namespace drogowid
