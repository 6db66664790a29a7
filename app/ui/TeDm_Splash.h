#pragma once
// The status window: one for the whole program, shown while tables load and save.

#include <QWidget>

#include <string>

class QLabel;
class QProgressBar;
class QTimer;

namespace drogowid {

class TeDm_Splash : public QWidget {
  Q_OBJECT

 public:
  // The one status window, created on first use.
  static TeDm_Splash& Okno();

  void Status(const std::string& tekst);
  void StatusPusty();
  void Postep(double pozycja, double maksimum);
  void Koniec();
  // One timer tick: hides the window one tick after the last text.
  void Tyknij();

  QString TekstStatusu() const;
  QString TekstIleJeszcze() const;
  bool PasekWidoczny() const;

 private:
  TeDm_Splash();
  void Pokaz();

  QLabel* lbCo_;
  QLabel* lbIleJeszcze_;
  QProgressBar* progressBar1_;
  QTimer* timer1_;
  int tag_ = 0;
  double start_ = 0;
  double ostatniaPozycja_ = 0;
};

}  // namespace drogowid
