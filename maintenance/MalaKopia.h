#pragma once
// The backup options and the small copy taken before a data file is saved.

#include <string>

namespace drogowid {

// Options held in memory, loaded from the settings section "Kopie zapasowe".
struct OpcjeKopiiZapasowych {
  bool wykonujDuze = true;              // "Wykonuj duże kopie"
  bool kasujDuzeAutomatycznie = false;  // "Kasuj duże kopie automatycznie"
  bool kasujDuzeZapytaj = true;         // "Kasuj duże kopie zapytaj"
  int duzeCoDni = 14;                   // "Duże kopie co dni"
  int kasujDuzePoDniach = 21;           // "Kasuj duże kopie po dniach"
  std::string sciezkaKopii;             // "Ścieżka kopii zapasowych"; empty: not chosen
  bool wykonujMale = true;              // "Wykonuj małe kopie"
  bool kasujMaleAutomatycznie = false;  // "Kasuj małe kopie automatycznie"
  int kasujMalePoDniach = 21;           // "Kasuj małe kopie po dniach"
};

// The options of this run (defaults until loaded).
OpcjeKopiiZapasowych& OpcjeKopii();
void WczytajOpcjeKopii();
void ZapiszOpcjeKopii();

// "<folder>Kopia <yy><m*7 + d div 7> <name>" for the given date.
std::string NazwaMalejKopii(const std::string& plikDanych, double data);

// Copies the data file beside it under this week's small-copy name and, when asked to,
// deletes old small copies. Never fails; a copy that cannot be made is not reported.
void MakeSmallBackup(const std::string& plikDanych);

}  // namespace drogowid
