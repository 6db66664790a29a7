#pragma once
// The print settings windows: the hub "Ustawienia drukowania" and the options dialog
// "Opcje druków" (margins, punch holes, fonts, envelopes).

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace drogowid {

class TeUstawieniaDrukowania : public QDialog {
  Q_OBJECT

 public:
  explicit TeUstawieniaDrukowania(QWidget* rodzic = nullptr);
  // 0, or the number of the option dialog that was confirmed (3: "Opcje innych druków").
  int wynik = 0;
};

class TeOpcjeDruku : public QDialog {
  Q_OBJECT

 public:
  explicit TeOpcjeDruku(QWidget* rodzic = nullptr);

  void FormShow();
  void bOKClick();

  QDoubleSpinBox* ceStawkaOdsetek;
  QCheckBox* cbKPw3egzemplarzach;
  QSpinBox* ceGornyMargines;
  QSpinBox* ceLewyMargines;
  QSpinBox* cePrawyMargines;
  QSpinBox* ceDolnyMargines;
  QCheckBox* cbDziurkiDziurkacza;
  QComboBox* fontNaglowek;
  QSpinBox* fontNaglowekSize;
  QComboBox* fontTresc;
  QSpinBox* fontTrescSize;
  QComboBox* fontOpisy;
  QSpinBox* fontOpisySize;
  QCheckBox* cbOpisFontKursywa;
  QComboBox* fontKoperta;
  QSpinBox* fontKopertaSize;
  QComboBox* fontOkienko;
  QSpinBox* fontOkienkoSize;
  QCheckBox* cbADresPomocniczyBezPolskichLiter;

 private:
  void OdswiezProbki();
  QLabel* probki_[3];
};

// True when one of the option dialogs opened from the hub was confirmed.
bool PokazUstawieniaDrukowania();
// True when the options dialog was confirmed.
bool PokazOpcjeDruku();

}  // namespace drogowid
