#pragma once
// The parties list window: browse, add, copy, edit, remove, reorder, sort, search and
// remove duplicates. Its logic lives in ListaStron; the window only binds.

#include <QDialog>

#include "parties/ListaStron.h"

class QLabel;
class QMenu;
class QPushButton;

namespace drogowid {

class TqpdClickableLabel;
class TqpdHtmlGrid;
class TqpdHtmlLabel;

class TeDane : public QDialog {
  Q_OBJECT

 public:
  TeDane(tQpdList& lista, const std::string& podpis, QWidget* rodzic = nullptr);

  ListaStron& Logika() { return logika_; }

  TqpdHtmlGrid* sgBaza;
  QLabel* lbLicznik;
  TqpdHtmlLabel* lbZawartosc;
  QPushButton* bZamknij;
  QMenu* PopupMenu;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int wynik) override;

 private:
  TqpdClickableLabel* Etykieta(const char* podpis, void (ListaStron::*akcja)());
  void Wykonaj(void (ListaStron::*akcja)());
  void Odswiez();
  void sgBazaClick();

  ListaStron logika_;
};

}  // namespace drogowid
