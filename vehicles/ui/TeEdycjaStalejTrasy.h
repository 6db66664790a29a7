#pragma once
// "Stałe trasy": the editor of one fixed route or one trip (with the trip panel).

#include "vehicles/ui/TeEdycjaWpisu.h"

class QWidget;

namespace drogowid {

class EdycjaTrasy;
class PoleDaty;
class PoleGodziny;
class PoleLiczby;

class TeEdycjaStalejTrasy : public TeEdycjaWpisu {
  Q_OBJECT

 public:
  explicit TeEdycjaStalejTrasy(EdycjaTrasy& logika, QWidget* rodzic = nullptr);

  TqpdLuCombo* cbSkad;
  TqpdLuCombo* cbDokad;
  QLineEdit* eKierowca;
  PoleLiczby* eOdlegosc;
  QWidget* pPrzejazd;
  PoleDaty* eWyjazdDzien;
  PoleGodziny* eWyjazdGodzina;
  PoleDaty* ePrzyjazdDzien;
  PoleGodziny* ePrzyjazdGodzina;
  PoleLiczby* eKoszt;

 private:
  void Pokaz() override;
  void Czytaj() override;
  void ZatwierdzHistorie() override;

  EdycjaTrasy& logika_;
};

// Installs the editor as the route editor's opener.
void PodlaczEdytorTrasy();

}  // namespace drogowid
