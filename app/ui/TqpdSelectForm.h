#pragma once
// The window of the pick dialog: a title, "wyszukaj...", a list of mark-up items and
// OK / cancel. WybierzZListy (base/Dialogi) decided what it shows and reads its answer.

#include <QDialog>

#include "base/Interakcja.h"

class QLabel;
class QPushButton;

namespace drogowid {

class TqpdHTMListbox;

class TqpdSelectForm : public QDialog {
  Q_OBJECT

 public:
  explicit TqpdSelectForm(const ZadanieWyboru& zadanie, QWidget* rodzic = nullptr);
  OdpowiedzWyboru Pokaz();
  // Closes with OK (double click and the OK button).
  void Akceptuj();
  // "wyszukaj...": selects the first item holding the text asked for.
  void Wyszukaj();
  TqpdHTMListbox* Lista() const { return xSelectList_; }

 private:
  void OdswiezOK();

  ZadanieWyboru zadanie_;
  OdpowiedzWyboru odpowiedz_;
  QLabel* title_;
  TqpdHTMListbox* xSelectList_;
  QPushButton* okbtn_;
  QPushButton* cancelbtn_;
};

}  // namespace drogowid
