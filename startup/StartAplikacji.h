#pragma once
// The application set-up of the start-up (its fifth stage): the second-copy warning,
// the executable's path for the other programs of the suite, the shortcuts on
// "/pierwszyraz", the check for other running programs of the suite and the switches
// that open one window alone.

#include <functional>
#include <string>
#include <vector>

#include "startup/StartBlokada.h"

namespace drogowid {

// What the program says about itself (the version information of the suite).
struct InformacjeProgramu {
  std::string produkt;  // "Drogowid"
  std::string firma;
  std::string opis;  // "Rozliczanie kosztów samochodu w firmie."
  std::string wersja;
  std::string data;  // release date, "31 października 2002"
};
const InformacjeProgramu& Informacje();

// The main window's caption: the title, with the active data set's name when the
// data-set work has installed its hook.
std::string TytulOknaGlownego();
void UstawHakNazwyZestawu(std::function<std::string()> nazwa);

// The question asked when another copy of `program` (a path text) runs or ran.
std::string PytanieODrugiejKopii(const std::string& program);

// The folder of the second-copy marks (path text).
std::string FolderBlokadKopii();

// Runs the set-up. `argumenty`: the command line without the program's own name;
// `program`: the executable's path text. Throws KoniecProgramu when the program must
// end (a second copy declined, a switch handled).
void UstawAplikacje(const std::vector<std::string>& argumenty, const std::string& program,
                    BlokadaKopii& blokada);

}  // namespace drogowid
