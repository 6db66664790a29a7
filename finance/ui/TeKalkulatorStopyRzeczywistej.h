#pragma once
// "Kalkulator stopy rzeczywistej kredytu konsumenckiego": the repayment schedule, total
// cost and effective rate of a car loan, on a copy of the car's loan block.

#include <QDialog>

#include "finance/DaneKredytu.h"
#include "finance/KalkulatorKredytu.h"

class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace drogowid {

class PoleDaty;
class PoleLiczby;

class TeKalkulatorStopyRzeczywistej : public QDialog {
  Q_OBJECT

 public:
  explicit TeKalkulatorStopyRzeczywistej(const TDaneKredytu& blok, QWidget* rodzic = nullptr);
  ~TeKalkulatorStopyRzeczywistej() override;

  const TDaneKredytu& Blok() const { return logika_.Blok(); }
  // The window opened from a car: the accepting button and the result panel shown.
  void PokazWprowadzanie();

  PoleLiczby* ceKredytKwota;
  PoleLiczby* ceKredytIloscRat;
  PoleLiczby* ceKredytProcent;
  PoleDaty* deKredytData;
  QRadioButton* rbRatyMalejace;
  QRadioButton* rbRatyStale;
  QRadioButton* rbLinia;
  PoleLiczby* ceCoIleMcy;
  PoleLiczby* ceProwizja;
  PoleLiczby* ceOplata;
  PoleLiczby* ceIleLatPrzestepnych;
  QLabel* lbProwizja;
  QLabel* lbDoWziecia;
  QLabel* lbKredytProcent;
  QWidget* pInfo;
  QLabel* lbKosztCalkowity;
  QLabel* lbStopaRzeczywista;
  QLabel* lbKosztCalkProc;
  QLabel* lbRrso;
  QTableWidget* sgRaty;
  QPushButton* qpdColorButton1;
  QPushButton* bPokazBezHarmonogramu;
  QPushButton* bWprowadz;
  QPushButton* bWyslijMailem;
  QPushButton* bMailemInformacja;
  QPushButton* bDrukujInformacje;
  QPushButton* bDrukujHarmonogram;
  QPushButton* bKopiuj;
  QPushButton* bOpcje;
  QMenu* mOpcje;

 protected:
  void done(int wynik) override;

 private:
  void qpdColorButton1Click(bool zHarmonogramem);
  void bWprowadzClick();
  void KopiujDoSchowka();
  void CzytajPola();
  void PokazPola();
  void Odswiez();

  KalkulatorKredytu logika_;
};

// Shows the window for the block; when the schedule is accepted ("Wprowadź harmonogram")
// copies the block back and returns true, otherwise leaves it untouched and returns false.
bool EdytujHarmonogramKredytu(TDaneKredytu::Bajty& blok, QWidget* rodzic = nullptr);
bool EdytujHarmonogramKredytu(TDaneKredytu& blok, QWidget* rodzic = nullptr);

}  // namespace drogowid
