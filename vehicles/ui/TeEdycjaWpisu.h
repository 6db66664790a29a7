#pragma once
// What the cost editor and the route editor windows share: the name, comment, real
// purpose, tax description and private controls bound to EdycjaWpisu, and the button
// row "sklonuj z..." / OK / Anuluj.

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace drogowid {

class EdycjaWpisu;
class TqpdClickableLabel;
class TqpdLuCombo;

class TeEdycjaWpisu : public QDialog {
  Q_OBJECT

 public:
  QLineEdit* eNazwa = nullptr;
  QPlainTextEdit* eKomentarz = nullptr;
  TqpdLuCombo* cbCel = nullptr;
  QLineEdit* eOpisPodatkowy = nullptr;
  QCheckBox* cbPrywatna = nullptr;
  TqpdClickableLabel* bsklonuj = nullptr;
  QPushButton* bOK = nullptr;
  QPushButton* bAnuluj = nullptr;

  void bsklonujClick();
  void bOKClick();

 protected:
  TeEdycjaWpisu(EdycjaWpisu& logika, const char* nazwa, const char* tytulUtf8, QWidget* rodzic);

  // The controls are made in their tab order, the window's own ones in between; each
  // adds its rows to the form.
  void DodajNazwe(QFormLayout* formularz);  // name, comment
  void DodajCel(QFormLayout* formularz);    // real purpose, tax description
  void DodajPrywatna(QFormLayout* formularz, const char* opisUtf8);
  // The button row, connected to the clicks.
  QHBoxLayout* UtworzPrzyciski();
  // Last in the window's constructor: Enter moves on, the fields are shown.
  void Zakoncz();

  // The fields to and from the controls; a window adds its own to the shared ones.
  virtual void Pokaz();
  virtual void Czytaj();
  // The history combos keep what OK took.
  virtual void ZatwierdzHistorie();

 private:
  EdycjaWpisu& logika_;
};

// An editable combo with a shared history section, named for the tests.
TqpdLuCombo* ComboZHistoria(const char* nazwa, const char* sekcja, QWidget* rodzic);

}  // namespace drogowid
