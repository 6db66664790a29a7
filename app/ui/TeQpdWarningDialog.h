#pragma once
// The message dialog: warnings, errors, information and yes/no questions, with an
// auto-close countdown. What it shows was decided by PokazKomunikat (base/Dialogi).

#include <QDialog>

#include "base/Dialogi.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace drogowid {

class TqpdHtmlLabel;
class TqpdInfoLabel;

class TeQpdWarningDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TeQpdWarningDialog(const ZadanieKomunikatu& zadanie, QWidget* rodzic = nullptr);
  // Shows the dialog modally and returns how it closed.
  OdpowiedzKomunikatu Pokaz();

  // One timer tick (the timer calls it every 200 ms).
  void Tyknij();
  // Stops the countdown for good.
  void ZatrzymajOdliczanie();
  bool OdliczanieTrwa() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* obiekt, QEvent* e) override;

 private:
  void ZamknijSamo(bool minalCzas);
  void DopasujDoTekstu();

  ZadanieKomunikatu zadanie_;
  OdpowiedzKomunikatu odpowiedz_;
  TqpdHtmlLabel* lb_;
  QLabel* lbCzas_;
  TqpdInfoLabel* lbInfo_;
  QCheckBox* cbDontShowAgain_;
  QPushButton* bOK_;
  QPushButton* bAnuluj_;
  QPushButton* bStoj_;
  QProgressBar* gauge1_;
  QTimer* timer1_;
  int uplynelo_ = 0;
  bool bylAktywny_ = false;
};

}  // namespace drogowid
