#pragma once
// "Koszt samochodu": the editor of one running cost.

#include "vehicles/ui/TeEdycjaWpisu.h"

class QComboBox;

namespace drogowid {

class EdycjaKosztu;
class PoleDaty;
class PoleLiczby;

class TeEdycjaKosztuSamochodu : public TeEdycjaWpisu {
  Q_OBJECT

 public:
  explicit TeEdycjaKosztuSamochodu(EdycjaKosztu& logika, QWidget* rodzic = nullptr);

  PoleLiczby* eKwota;
  PoleDaty* eData;
  // The tax split: net and VAT (any two of them and the gross give the third), the
  // kind, and the capital part of a leasing instalment.
  PoleLiczby *eNetto, *eVat, *eKapital;
  QComboBox* cbRodzaj;

 private:
  void Pokaz() override;
  void Czytaj() override;
  // The three amounts into the logic, its rule applied, the result shown.
  void Dopelnij(void (EdycjaKosztu::*zmiana)());
  void PokazKwoty();

  EdycjaKosztu& logika_;
};

// Installs the editor as the cost editor's opener.
void PodlaczEdytorKosztu();

}  // namespace drogowid
