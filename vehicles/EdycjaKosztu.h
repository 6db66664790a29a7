#pragma once
// The logic of the cost editor "Koszt samochodu". The window binds its controls to the
// fields; OK checks them in order and stores them into the cost (a new one when the
// editor was opened without a cost).

#include <memory>
#include <string>

namespace drogowid {

class TKosztSamochodu;

class EdycjaKosztu {
 public:
  // `koszt` null: a new cost, dated `dzis`.
  EdycjaKosztu(TKosztSamochodu* koszt, double dzis);
  ~EdycjaKosztu();

  std::string eNazwa, eKomentarz, cbCel, eOpisPodatkowy;
  bool cbPrywatna = false;
  double eKwota = 0;  // zł
  double eData = 0;   // day number, 0 for none

  bool SklonujWidoczny() const { return sklonuj_; }
  // "sklonuj z...": the fields of a picked cost of the current car (the date stays).
  void Sklonuj();
  void OK();
  TKosztSamochodu* Koszt() const { return koszt_ ? koszt_ : nowy_.get(); }
  std::unique_ptr<TKosztSamochodu> ZabierzNowy();

 private:
  void Wczytaj(const TKosztSamochodu& k, bool data);

  TKosztSamochodu* koszt_;
  std::unique_ptr<TKosztSamochodu> nowy_;
  bool sklonuj_;
};

}  // namespace drogowid
