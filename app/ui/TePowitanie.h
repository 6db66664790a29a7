#pragma once
// The welcome of the first start: where the data lives and the first steps (the firm's
// own data, the first car), each opening its usual window.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace drogowid {

class TePowitanie : public QDialog {
  Q_OBJECT

 public:
  explicit TePowitanie(QWidget* rodzic = nullptr);

  QPushButton* bDaneFirmy;
  QPushButton* bPierwszySamochod;
  QPushButton* bZamknij;

 private:
  QLabel* lbTekst_;
};

// Shows the welcome once after a first start (nothing otherwise).
void PokazPowitanieJesliPierwszyStart(QWidget* rodzic);

}  // namespace drogowid
