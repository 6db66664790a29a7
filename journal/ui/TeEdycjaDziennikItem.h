#pragma once
// "Edytuj wpis Dziennika Blankora": edits one journal entry through
// EdycjaWpisuDziennika; OK stores every control into the entry, cancel changes nothing.

#include <QDialog>

#include "journal/DziennikEdycja.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace drogowid {

class PoleDaty;
class PoleLiczby;
class TqpdHtmlLabel;

class TeEdycjaDziennikItem : public QDialog {
  Q_OBJECT

 public:
  TeEdycjaDziennikItem(TDziennikItem& wpis, QWidget* rodzic = nullptr);

  TqpdHtmlLabel* lbOpis;
  TqpdHtmlLabel* lbUser;
  QPushButton* bZmienUzytkownika;
  TqpdHtmlLabel* lbKlient;
  QPushButton* bZmienKlienta;
  QLineEdit* eTresc;
  QLineEdit* eDodatkowyTekst;
  QLineEdit* eNumer;
  QCheckBox* cbDrukujDate;
  PoleDaty* deData;
  QCheckBox* cbDrukujKwote;
  PoleLiczby* ceKwota;
  PoleLiczby* cePobranie;
  PoleLiczby* ceOplataPOcztowa;
  QCheckBox* cbEliksir;
  QCheckBox* cbGotowkowy;
  QCheckBox* cbByloNaZbiorowce;
  QCheckBox* cbPotwierdzony;
  QPushButton* bOK;
  QPushButton* bAnuluj;

  void bOKClick();

 private:
  TDziennikItem& wpis_;
  EdycjaWpisuDziennika logika_;
};

}  // namespace drogowid
