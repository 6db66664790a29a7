#pragma once
// The kinds of the colour button: the caption each kind sets (unless the window gave its
// own) and the result it closes its dialog with. Results have the values of the suite's
// modal results, so a dialog's exec() answers one of them.

#include <string>

namespace drogowid {

enum class RodzajPrzycisku {
  Wlasny,
  OK,
  Anuluj,
  Pomoc,
  Tak,
  Nie,
  Zamknij,
  Przerwij,
  Ponow,
  Ignoruj,
  Wszystkie
};

enum WynikPrzycisku : int {
  WynikBrak = 0,
  WynikOK = 1,
  WynikAnuluj = 2,
  WynikPrzerwij = 3,
  WynikPonow = 4,
  WynikIgnoruj = 5,
  WynikTak = 6,
  WynikNie = 7,
  WynikWszystkie = 8,
};

struct OpisPrzycisku {
  std::string podpis;  // Windows-1250, "&" before the access key; empty for Wlasny
  WynikPrzycisku wynik = WynikBrak;
  bool domyslny = false;   // Enter presses it
  bool anulujacy = false;  // Escape presses it
};

OpisPrzycisku OpisRodzaju(RodzajPrzycisku rodzaj);

}  // namespace drogowid
