#pragma once
// The party editor: one party's TDane (and, for a party of a list, its group, default
// mark, sales options and personal data) on a working copy. Its logic lives in
// EdycjaDanych; the window binds every edit to a field of the copy.

#include <QDialog>

#include <functional>
#include <map>
#include <string>

#include "parties/EdycjaDanych.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace drogowid {

class PoleDaty;

class TeEdycjaDanych : public QDialog {
  Q_OBJECT

 public:
  TeEdycjaDanych(const TDane& kopia, tQpdItem* strona, const std::string& podpis,
                 QWidget* rodzic = nullptr);

  EdycjaDanych& Logika() { return logika_; }
  // The edit bound to a TDane field, by the field's name ("NIP", "Kod", ...).
  QLineEdit* Edycja(const std::string& pole) const;

  QLabel* lbNazwaUrzedu;
  QTabWidget* pcStrony;
  QComboBox* cbGrupa;
  QCheckBox* cbDomyslny;
  QPushButton* bDaneSkarbowe;
  QPushButton* bLitery;
  QPushButton* bAnuluj;
  QPushButton* bZastosuj;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QLineEdit* Pole(const std::string& nazwa, std::string TDane::*pole, int dlugosc = 0);
  void Zmiana(const std::string& nazwa, QLineEdit* edycja, std::string TDane::*pole);
  void Odswiez();
  void Kolory();
  void Otworz(const std::function<std::string()>& adres);
  void bZastosujClick();

  EdycjaDanych logika_;
  std::map<std::string, std::pair<QLineEdit*, std::string TDane::*>> pola_;
  // Party-only controls.
  QRadioButton* rbCena[3] = {};
  QSpinBox* eRabat = nullptr;
  QSpinBox* eMarza = nullptr;
  QSpinBox* eTermin = nullptr;
  QCheckBox* cbUpowaznienie = nullptr;
  PoleDaty* eDataUrodzenia = nullptr;
  QLineEdit* eImionaRodzicow = nullptr;
  QLineEdit* eMiejsceFaktury = nullptr;
  QLineEdit* eMiejsceUrodzenia = nullptr;
  QPlainTextEdit* eUwagi = nullptr;
};

}  // namespace drogowid
