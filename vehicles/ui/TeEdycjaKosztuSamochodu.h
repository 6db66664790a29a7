#pragma once
// "Koszt samochodu": the editor of one running cost.

#include "vehicles/ui/TeEdycjaWpisu.h"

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

 private:
  void Pokaz() override;
  void Czytaj() override;

  EdycjaKosztu& logika_;
};

// Installs the editor as the cost editor's opener.
void PodlaczEdytorKosztu();

}  // namespace drogowid
