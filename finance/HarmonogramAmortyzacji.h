#pragma once
// The logic of the depreciation schedule window: what its edits, grid and buttons do.
// The window only binds its controls to this class. Texts are Windows-1250.

#include <string>
#include <vector>

#include "finance/DaneAmortyzacji.h"

namespace drogowid {

class HarmonogramAmortyzacji {
 public:
  // The window created and shown for a copy of the car's block: the edits from the
  // header, the grid from the entries when a schedule is stored.
  explicit HarmonogramAmortyzacji(const TDaneAmortyzacji& blok);

  // The edits.
  double wartosc = 0;   // eWartoscPoczatkowa, zł
  double data = 0;      // ewEwidencjiOd
  double miesiace = 0;  // eIleMcy

  // "Przelicz harmonogram »".
  void Przelicz();
  // "Zapisz": true when the window closes with OK.
  bool Zapisz();
  // "Usuń zapisane dane...": true when the block was cleared and the window closes.
  bool Wyczysc();

  const TDaneAmortyzacji& Blok() const { return blok_; }

  // What the plan is for ("KR 12345 Skoda Fabia"), named in the printout.
  std::string srodek;
  // The printout's subtitle: the asset, the value, the start and the period.
  std::string OpisWydruku() const;

  bool siatkaWidoczna = false;
  bool wyczyscWidoczny = false;
  // Row 0 is the header, then one row per write-off.
  std::vector<std::vector<std::string>> siatka;

 private:
  void WypelnijSiatke();

  TDaneAmortyzacji blok_;
};

}  // namespace drogowid
