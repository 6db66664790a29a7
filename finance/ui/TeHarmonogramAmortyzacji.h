#pragma once
// "Harmonogram amortyzacji środka trwałego": the straight-line plan of one car, shown
// and edited on a copy of the car's depreciation block.

#include <QDialog>

#include <string>

#include "finance/DaneAmortyzacji.h"
#include "finance/HarmonogramAmortyzacji.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace drogowid {

class PoleDaty;
class PoleLiczby;

class TeHarmonogramAmortyzacji : public QDialog {
  Q_OBJECT

 public:
  // `srodek` names the car in the printout.
  explicit TeHarmonogramAmortyzacji(const TDaneAmortyzacji& blok, QWidget* rodzic = nullptr,
                                    const std::string& srodek = {});

  const TDaneAmortyzacji& Blok() const { return logika_.Blok(); }

  PoleLiczby* eWartoscPoczatkowa;
  PoleDaty* ewEwidencjiOd;
  QComboBox* cbFormula;
  PoleLiczby* eIleMcy;
  QPushButton* bPokaz;
  QTableWidget* sgRaty;
  QPushButton* bOK;
  QPushButton* bAnuluj;
  QPushButton* bWyczysc;
  QPushButton* bDrukuj;

 private:
  void bPokazClick();
  void bOKClick();
  void bWyczyscClick();
  void Odswiez();

  HarmonogramAmortyzacji logika_;
};

// Shows the window for the block; on "Zapisz" (or a confirmed clearing) copies the block
// back and returns true, otherwise leaves it untouched and returns false.
bool EdytujHarmonogramAmortyzacji(TDaneAmortyzacji::Bajty& blok, QWidget* rodzic = nullptr,
                                  const std::string& srodek = {});
bool EdytujHarmonogramAmortyzacji(TDaneAmortyzacji& blok, QWidget* rodzic = nullptr,
                                  const std::string& srodek = {});

}  // namespace drogowid
