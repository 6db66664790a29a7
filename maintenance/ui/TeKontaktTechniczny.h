#pragma once
// "Kontakt techniczny": a six-step wizard in which the user writes a message to the
// maker with contact data and the program's and computer's information, then prints it
// or hands it to the mail program.

#include <QDialog>

#include <functional>
#include <string>

#include "maintenance/KontaktTechniczny.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace drogowid {

class TqpdUserData;
class TqpdUserInfo;

class TeKontaktTechniczny : public QDialog {
  Q_OBJECT

 public:
  TeKontaktTechniczny(const std::string& produkt, const InformacjeOSrodowisku& srodowisko,
                      QWidget* rodzic = nullptr);
  ~TeKontaktTechniczny() override;

  QStackedWidget* nbKroki;
  QLabel* lbNaglowek;
  QRadioButton* rbTechnikalia;
  QRadioButton* rbZamowienia;
  QRadioButton* rbZlotaRybka;
  TqpdUserData* sgDane;
  TqpdUserInfo* sgInformacje;
  QPlainTextEdit* mTresc;
  QRadioButton* rbPoczta;
  QRadioButton* rbMailem;
  QPushButton* bDalej;
  QPushButton* bWstecz;

  int Krok() const;
  // The forward button: the step's check, then the next step (or the delivery).
  void bDalejClick();
  void bWsteczClick();
  // The message as sent (the window's fields put in).
  std::string Wiadomosc() const;

 private:
  void PokazKrok(int krok);
  RodzajWiadomosci Rodzaj() const;
  Dostarczenie Sposob() const;
  void Wyslij();

  std::string produkt_;
};

// Opens the window for the product code (the mail subject names it).
void PokazKontaktTechniczny(const std::string& produkt);
// What the window shows about this program, the Qt version and the screens.
InformacjeOSrodowisku SrodowiskoProgramu();

}  // namespace drogowid
