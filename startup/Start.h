#pragma once
// The start-up order: each subsystem adds its start-up step under its stage, and the
// program runs the stages once, in order. A step may end the program by throwing
// KoniecProgramu (the application set-up does when the user declines a second copy or
// a command-line switch has done its work).

#include <functional>
#include <string>
#include <vector>

#include "base/Wyjatek.h"

namespace drogowid {

enum class EtapStartu {
  Magazyn = 1,              // the object store registers its classes
  Kursory = 2,              // the program cursors
  OknoStatusu = 3,          // the status window shows up
  BazyReferencyjne = 4,     // banks, tax offices, postal codes
  UstawieniaAplikacji = 5,  // single copy, switches, other programs of the suite
  ModulyPakietu = 6,        // parties, print journal, reports
  DaneSamochodow = 7,       // the vehicle classes and tables
};

struct KrokStartu {
  EtapStartu etap;
  std::string nazwa;
  std::function<void()> dzialanie;
};

// Adds a step; steps of one stage run in the order they were added.
void DodajKrokStartu(EtapStartu etap, std::string nazwa, std::function<void()> dzialanie);
// The steps in the order they run.
std::vector<KrokStartu> KrokiStartu();
// Runs every step once, in order. A KoniecProgramu passes through.
void UruchomStart();
// Forgets every step (tests).
void WyczyscKrokiStartu();

// The switches of the command line; a switch counts when the command line holds it,
// ignoring letter case.
bool MaPrzelacznik(const std::vector<std::string>& argumenty, const std::string& przelacznik);

// The switches that open one window alone and end the program, in the order they are
// tested: "/instaluj", "/pierwszykrok", "/about", "/ustawienia", "/kopiezapasowe",
// "/usuwator". Each has a hook that the subsystem owning the window fills in.
struct PrzelacznikStartu {
  std::string nazwa;
  std::function<void()> okno;  // empty: nothing to open
};
std::vector<PrzelacznikStartu>& PrzelacznikiStartu();
void UstawOknoPrzelacznika(const std::string& nazwa, std::function<void()> okno);
// Set by the object store: no missing data file is offered for creation.
void UstawHakPomijaniaPlikow(std::function<void()> hak);
// Tests the switches in order; the first one present opens its window and ends the
// program (throws KoniecProgramu). Returns when none is present.
void ObsluzPrzelaczniki(const std::vector<std::string>& argumenty);

}  // namespace drogowid
