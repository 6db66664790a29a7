#pragma once
// "Edycja bazy urzędów skarbowych": the tax offices edited one by one or as a table,
// with the NIP exceptions and the import (EdycjaUrzedow).

#include <QDialog>

#include "parties/EdycjaUrzedow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace drogowid {

class TqpdHTMListbox;

class TeEdycjaUrzedow : public QDialog {
  Q_OBJECT

 public:
  explicit TeEdycjaUrzedow(QWidget* rodzic = nullptr);

  EdycjaUrzedow& Logika() { return logika_; }

  QTabWidget* pcStrony;
  TqpdHTMListbox* lbWykaz;
  QLineEdit* eNazwa;
  QLineEdit* eAdres;
  QLineEdit* eKod;
  QLineEdit* eMiasto;
  QLineEdit* eKonto;
  QLabel* lbBank;
  QLineEdit* ePrefiks1;
  QLineEdit* ePrefiks2;
  QLineEdit* eOpis;
  QPlainTextEdit* eZasieg;
  QLineEdit* eWojewodztwo;
  QPlainTextEdit* eMiastaGminy;
  QCheckBox* cbIBAN;
  QLabel* lbKonta;
  QTableWidget* sgTabela;

 private:
  void Wykonaj(const std::function<void()>& akcja);
  void WypelnijWykaz();
  void WypelnijPola();
  bool CzytajPola();
  void WypelnijTabele();
  void ZastosujTabele(bool zamknij);
  void Importuj();

  EdycjaUrzedow logika_;
};

}  // namespace drogowid
