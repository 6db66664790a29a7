#pragma once
// "Terminy": the due dates of the cars, each row opening its car, with the two settings
// of the start-up message. Binds its controls to PrzegladTerminow.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace drogowid {

class PrzegladTerminow;
class TqpdHTMListbox;

class TeTerminy : public QDialog {
  Q_OBJECT

 public:
  explicit TeTerminy(PrzegladTerminow& logika, QWidget* rodzic = nullptr);

  QLabel* lbTytul;
  TqpdHTMListbox* lbTerminy;
  QSpinBox* eIleDni;
  QCheckBox* cbNaStarcie;
  QPushButton* bOtworz;
  QPushButton* bZamknij;

 private:
  void Odswiez();
  void bOtworzClick();

  PrzegladTerminow& logika_;
};

// Installs the window, the main window's entry "Terminy1" and the start-up message over
// the car list. Called after PodlaczCzesciSamochodow, whose step opens the cars.
void PodlaczTerminy();

}  // namespace drogowid
