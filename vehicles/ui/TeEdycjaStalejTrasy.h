#pragma once
// "Stałe trasy": the editor of one fixed route or one trip (with the trip panel).

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace drogowid {

class EdycjaTrasy;
class PoleDaty;
class PoleGodziny;
class PoleLiczby;
class TqpdClickableLabel;
class TqpdLuCombo;

class TeEdycjaStalejTrasy : public QDialog {
  Q_OBJECT

 public:
  explicit TeEdycjaStalejTrasy(EdycjaTrasy& logika, QWidget* rodzic = nullptr);

  QLineEdit* eNazwa;
  QPlainTextEdit* eKomentarz;
  TqpdLuCombo* cbSkad;
  TqpdLuCombo* cbDokad;
  TqpdLuCombo* cbCel;
  QLineEdit* eOpisPodatkowy;
  QLineEdit* eKierowca;
  PoleLiczby* eOdlegosc;
  QCheckBox* cbPrywatna;
  QWidget* pPrzejazd;
  PoleDaty* eWyjazdDzien;
  PoleGodziny* eWyjazdGodzina;
  PoleDaty* ePrzyjazdDzien;
  PoleGodziny* ePrzyjazdGodzina;
  PoleLiczby* eKoszt;
  TqpdClickableLabel* bsklonuj;
  QPushButton* bOK;
  QPushButton* bAnuluj;

  void bsklonujClick();
  void bOKClick();

 private:
  void Pokaz();
  void Czytaj();

  EdycjaTrasy& logika_;
};

// Installs the editor as the route editor's opener.
void PodlaczEdytorTrasy();

}  // namespace drogowid
