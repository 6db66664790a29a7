#pragma once
// The rows of the car register ("Samochody") exactly as its grid shows them: two-line
// mark-up cells with the due dates, the summary line, and the register's printout.
// Row numbers are the grid's: row 0 the header, the cars from row 1.

#include <string>
#include <vector>

#include "vehicles/WykazRekordow.h"

namespace drogowid {

class TSamochod;

class WykazSamochodow {
 public:
  explicit WykazSamochodow(tQpdList* lista = nullptr);  // null: ListaSamochodow

  static const WierszWykazu& Naglowek();
  // Packs the list and builds one row per car, in list order. Shows the paper cursor
  // meanwhile, as the window does.
  void Wypelnij();
  int IloscWierszy() const { return static_cast<int>(samochody_.size()); }
  const WierszWykazu& Wiersz(int r) const { return wiersze_[static_cast<size_t>(r - 1)]; }
  TSamochod* Samochod(int r) const;
  int WierszSamochodu(const TSamochod* samochod) const;
  // Header, then the rows (one empty row without cars).
  std::vector<WierszWykazu> Tabela() const;
  int WierszeSiatki() const { return samochody_.empty() ? 2 : IloscWierszy() + 1; }
  // "wyświetlonych samochodów: <b>n</b> w bazie m<br>"
  std::string Podsumowanie() const;
  static std::vector<int> KolumnyDoPrawej() { return {0, 4, 6, 7, 8}; }
  static int KolumnaWysrodkowana() { return 3; }

  // "Nie zaznaczono żadnego samochodu!" when required and the row holds no car.
  TSamochod* ZaznaczonySamochod(int r, bool wymagany) const;
  // Asks, removes the car with its trips and costs, refills, saves all databases.
  bool Usun(int r);

  OpisWydruku Wydruk(double dzis) const;

 private:
  tQpdList* lista_;
  std::vector<TSamochod*> samochody_;
  std::vector<WierszWykazu> wiersze_;
  int wBazie_ = 0;
};

}  // namespace drogowid
