#pragma once
// The logic of the route editor "Stałe trasy": one fixed route or one trip of a car.
// The window binds its controls to the fields; OK checks them in order and stores them
// into the record (a new one when the editor was opened without a record).

#include <string>

#include "vehicles/EdycjaWpisu.h"

namespace drogowid {

class TStalaTrasa;

class EdycjaTrasy : public EdycjaRekordu<TStalaTrasa> {
 public:
  // `rekord` null: a new record. `teraz` gives a new trip's starting date and hour.
  EdycjaTrasy(TStalaTrasa* rekord, bool panelPrzejazdu, double teraz);
  ~EdycjaTrasy() override;

  std::string cbSkad, cbDokad;
  int eOdlegosc = 0;
  double eWyjazdDzien = 0;  // day number, 0 for none
  int eWyjazdGodzina = 0;   // hours × 100 + minutes
  double ePrzyjazdDzien = 0;
  int ePrzyjazdGodzina = 0;
  double eKoszt = 0;  // zł
  // A trip's driver (kept in an element the suite leaves empty, see EwidencjaVat.h).
  std::string eKierowca;

  bool PanelPrzejazdu() const { return panel_; }

  // "sklonuj z...": the fields of a picked fixed route; the record stays none.
  void Sklonuj() override;
  void OK() override;

 private:
  void Wczytaj(const TStalaTrasa& t, bool daty);

  bool panel_;
};

}  // namespace drogowid
