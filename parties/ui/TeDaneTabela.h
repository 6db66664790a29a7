#pragma once
// The parties table window: every party's fields in an editable grid, the CSV import
// and the exports (DaneTabela).

#include <QDialog>

#include "parties/DaneTabela.h"

class QMenu;
class QTableWidget;

namespace drogowid {

class TeDaneTabela : public QDialog {
  Q_OBJECT

 public:
  explicit TeDaneTabela(tQpdList& lista, QWidget* rodzic = nullptr);

  DaneTabela& Logika() { return logika_; }

  QTableWidget* sg;
  QMenu* Menu;

  // "Anuluj" and the close box undo the window's edits.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Wypelnij();
  void Wykonaj(const std::function<void()>& akcja);

  DaneTabela logika_;
  bool wypelniam_ = false;
};

}  // namespace drogowid
