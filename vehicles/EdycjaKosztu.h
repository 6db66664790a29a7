#pragma once
// The logic of the cost editor "Koszt samochodu". The window binds its controls to the
// fields; OK checks them in order and stores them into the cost (a new one when the
// editor was opened without a cost).

#include "vehicles/EdycjaWpisu.h"

namespace drogowid {

class TKosztSamochodu;

class EdycjaKosztu : public EdycjaRekordu<TKosztSamochodu> {
 public:
  // `koszt` null: a new cost, dated `dzis`.
  EdycjaKosztu(TKosztSamochodu* koszt, double dzis);
  ~EdycjaKosztu() override;

  double eKwota = 0;  // zł
  double eData = 0;   // day number, 0 for none

  // "sklonuj z...": the fields of a picked cost of the current car (the date stays).
  void Sklonuj() override;
  void OK() override;

 private:
  void Wczytaj(const TKosztSamochodu& k, bool data);
};

}  // namespace drogowid
