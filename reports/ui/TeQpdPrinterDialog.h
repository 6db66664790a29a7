#pragma once
// The printer dialog "Drukowanie": the printer (the system's printers through CUPS and
// always one that writes a PDF file), copies and orientation, and the choice between
// printing and the preview. Its choices are the print system's settings for the rest
// of the run.

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace drogowid {

class TeQpdPrinterDialog : public QDialog {
  Q_OBJECT

 public:
  // `bezZmian`: the printer list and copies disabled, printer options and orientation
  // hidden.
  TeQpdPrinterDialog(const std::string& nazwa, bool bezZmian, QWidget* rodzic = nullptr);

  // The modal results: Accepted to print, Ignore (the preview button) to preview.
  static constexpr int Podglad = 2;

  QComboBox* cbDrukarka;
  QSpinBox* ceKopie;
  QRadioButton* rbPionowo;
  QRadioButton* rbPoziomo;
  QLabel* lbNazwaWydruku;
  QLabel* lbCanPrintInColor;
  QPushButton* bopcje;
  QPushButton* qpdColorButton1;
  QPushButton* bWydrukuj;
  QPushButton* bPodglad;
  QPushButton* bAnuluj;

  void cbDrukarkaChange(bool zListy);
  void bWydrukujClick();

 private:
  void ZaznaczBiezaca();
};

// Shows the dialog for a job; true when the user chose to print or to preview (the
// engine's preview flag tells which).
bool PokazDialogDrukarki(const std::string& nazwa, bool bezZmian);
bool WybierzDrukarkeBezZmian(const std::string& nazwa);

}  // namespace drogowid
