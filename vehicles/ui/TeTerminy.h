#pragma once
// "Terminy": the due dates of the cars, each row opening its car, with the two settings
// of the start-up message. Binds its controls to PrzegladTerminow.

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace drogowid {

class PrzegladTerminow;
class tQpdList;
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

// Installs the window, the main window's entry "Terminy1" and the start-up message for
// the list of cars that `samochody` gives once the cars are open.
void PodlaczTerminy(std::function<tQpdList*()> samochody);

}  // namespace drogowid
