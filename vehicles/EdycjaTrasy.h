#pragma once
// The logic of the route editor "Stałe trasy": one fixed route or one trip of a car.
// The window binds its controls to the fields; OK checks them in order and stores them
// into the record (a new one when the editor was opened without a record).

#include <memory>
#include <string>

namespace drogowid {

class TStalaTrasa;

class EdycjaTrasy {
 public:
  // `rekord` null: a new record. `teraz` gives a new trip's starting date and hour.
  EdycjaTrasy(TStalaTrasa* rekord, bool panelPrzejazdu, double teraz);
  ~EdycjaTrasy();

  std::string eNazwa, eKomentarz, cbSkad, cbDokad, cbCel, eOpisPodatkowy;
  int eOdlegosc = 0;
  bool cbPrywatna = false;
  double eWyjazdDzien = 0;  // day number, 0 for none
  int eWyjazdGodzina = 0;   // hours × 100 + minutes
  double ePrzyjazdDzien = 0;
  int ePrzyjazdGodzina = 0;
  double eKoszt = 0;  // zł
  // A trip's driver (kept in an element the suite leaves empty, see EwidencjaVat.h).
  std::string eKierowca;

  bool PanelPrzejazdu() const { return panel_; }
  bool SklonujWidoczny() const { return sklonuj_; }

  // "sklonuj z...": the fields of a picked fixed route; the record stays none.
  void Sklonuj();
  // OK: the checks in order (each failure raises its message), then the fields into
  // the record.
  void OK();
  // The edited record, or the new one after OK (null before).
  TStalaTrasa* Rekord() const { return rekord_ ? rekord_ : nowy_.get(); }
  // The new record created by OK, handed over to the caller.
  std::unique_ptr<TStalaTrasa> ZabierzNowy();

 private:
  void Wczytaj(const TStalaTrasa& t, bool daty);

  TStalaTrasa* rekord_;
  std::unique_ptr<TStalaTrasa> nowy_;
  bool panel_;
  bool sklonuj_;
};

}  // namespace drogowid
