#pragma once
// The tax-data editor: one party's TSkarboweDane on a working copy (EdycjaDanychSkarbowych).

#include <QDialog>

#include <map>
#include <string>

#include "parties/EdycjaDanychSkarbowych.h"

class QLineEdit;
class QRadioButton;

namespace drogowid {

class PoleDaty;

class TeEdycjaDanychSkarbowych : public QDialog {
  Q_OBJECT

 public:
  explicit TeEdycjaDanychSkarbowych(const TSkarboweDane& kopia, QWidget* rodzic = nullptr);

  const TSkarboweDane& Dane() const { return logika_.dane; }
  QLineEdit* Edycja(const std::string& pole) const;

  QRadioButton* rbFizyczna;
  QRadioButton* rbNieFizyczna;
  PoleDaty* eDataUrodzenia;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void bZastosujClick();

  EdycjaDanychSkarbowych logika_;
  std::map<std::string, std::pair<QLineEdit*, std::string TSkarboweDane::*>> pola_;
};

}  // namespace drogowid
