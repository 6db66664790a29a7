#pragma once
// "Koszt samochodu": the editor of one running cost.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace drogowid {

class EdycjaKosztu;
class PoleDaty;
class PoleLiczby;
class TqpdClickableLabel;
class TqpdLuCombo;

class TeEdycjaKosztuSamochodu : public QDialog {
  Q_OBJECT

 public:
  explicit TeEdycjaKosztuSamochodu(EdycjaKosztu& logika, QWidget* rodzic = nullptr);

  QLineEdit* eNazwa;
  QPlainTextEdit* eKomentarz;
  TqpdLuCombo* cbCel;
  QLineEdit* eOpisPodatkowy;
  QCheckBox* cbPrywatna;
  PoleLiczby* eKwota;
  PoleDaty* eData;
  TqpdClickableLabel* bsklonuj;
  QPushButton* bOK;
  QPushButton* bAnuluj;

  void bsklonujClick();
  void bOKClick();

 private:
  void Pokaz();
  void Czytaj();

  EdycjaKosztu& logika_;
};

// Installs the editor as the cost editor's opener.
void PodlaczEdytorKosztu();

}  // namespace drogowid
