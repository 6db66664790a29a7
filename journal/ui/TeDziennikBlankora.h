#pragma once
// "Dziennik Blankora": the print journal window. It binds its filters, the list, the
// summary, the content preview and the pop-up menu to DziennikBlankora.

#include <QDialog>

#include "journal/DziennikBlankora.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace drogowid {

class PoleDaty;

class TqpdClickableLabel;
class TqpdHtmlGrid;
class TqpdHtmlLabel;
class TqpdHTMListbox;

class TeDziennikBlankora : public QDialog {
  Q_OBJECT

 public:
  explicit TeDziennikBlankora(tQpdList& dziennik, QWidget* rodzic = nullptr);

  DziennikBlankora& Logika() { return logika_; }

  TqpdClickableLabel* qpdClickableLabel1;
  // The program's date field: a day typed stays that day, a day that does not exist is
  // refused naming the field.
  PoleDaty* deDziennikOd;
  PoleDaty* deDziennikDo;
  QLineEdit* eWTresci;
  QLineEdit* eWDAnych;
  QCheckBox* cbPrzelewy;
  QCheckBox* cbWplaty;
  QCheckBox* cbZUSy;
  QCheckBox* cbKasowe;
  QCheckBox* cbFaktury;
  QCheckBox* cbInneDruki;
  QCheckBox* cbPoczta;
  QCheckBox* cbSkracaj;
  TqpdHtmlGrid* sgDZiennik;
  TqpdHtmlLabel* lbSuma;
  TqpdHTMListbox* lbZawartosc;
  QPushButton* bWydrukujJeszczeRaz;
  QPushButton* bImportujDoMK;
  QMenu* PopupMenu1;
  QAction* UsunTenWpis;
  QAction* EdytujDanePrzelewu;
  QAction* Edytuj;
  QAction* ZaznaczZbiorowke;
  QAction* DrukujDziennik;
  QAction* ZachowajDoPliku;

  // Reads the filter controls into the logic and refills the list.
  void Odswiez();
  // Shows the content preview of the grid's current row.
  void sgDZiennikClick();
  void sgDZiennikDblClick();

 private:
  void Pokaz();
  void Drukuj();

  DziennikBlankora logika_;
  bool wypelnianie_ = false;
};

}  // namespace drogowid
