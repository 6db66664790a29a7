#pragma once
// The party selection window: a filtered four-column grid, the counter, the party's
// card, sorting and the list window. Its logic lives in WyborStrony.

#include <QDialog>

#include "parties/WyborStrony.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace drogowid {

class TqpdHtmlGrid;
class TqpdHtmlLabel;

class TeWybierzKontrahenta : public QDialog {
  Q_OBJECT

 public:
  TeWybierzKontrahenta(tQpdList& lista, tQpdItem* biezacy, const std::string& podpis,
                       QWidget* rodzic = nullptr);

  WyborStrony& Logika() { return logika_; }

  TqpdHtmlGrid* sgBaza;
  QLineEdit* eFiltr;
  QLabel* lbLicznik;
  TqpdHtmlLabel* lbINfo;
  QPushButton* bSortuj;
  QPushButton* bEdycja;
  QPushButton* bOK;
  QPushButton* bAnuluj;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Odswiez();
  void PokazWybor();

  WyborStrony logika_;
  tQpdItem* biezacy_;
  std::string podpis_;
  bool pokazany_ = false;
};

}  // namespace drogowid
