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

  double eKwota = 0;  // zł, gross
  double eData = 0;   // day number, 0 for none
  // The tax split (KwotyKosztu): net and VAT in zł, both 0 for none; the kind; the
  // capital part (net) of a leasing instalment.
  double eNetto = 0, eVat = 0, eKapital = 0;
  int cbRodzaj = 0;  // RodzajKosztu
  // Any two of net, VAT and gross give the third, and only the third: a field the
  // editor filled follows the two typed ones, a field left empty is filled, a typed
  // field is never changed (the gross typed from an invoice stays). Three typed amounts
  // that do not add up are refused by OK with the three numbers.
  void ZmienionoNetto();
  void ZmienionoVat();
  void ZmienionoBrutto();

  // "sklonuj z...": the fields of a picked cost of the current car (the date stays).
  void Sklonuj() override;
  void OK() override;

 private:
  enum class Pole { Zadne, Netto, Vat, Brutto };
  void Zmieniono(Pole pole);
  void Wczytaj(const TKosztSamochodu& k, bool data);
  Pole wyliczone_ = Pole::Zadne;  // the amount the editor filled
};

}  // namespace drogowid
