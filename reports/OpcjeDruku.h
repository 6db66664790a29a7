#pragma once
// The print settings of the sections "-Druki" and "-Faktury": margins, the punch-hole
// option, the named fonts and the options of the sibling modules' printouts, kept in
// the registry and the shared settings file. Never written before they were read in
// this run, so stored settings are never overwritten with the defaults.

#include <map>
#include <string>

#include "reports/GeometriaStrony.h"

namespace drogowid {

struct OpcjeDruku {
  Marginesy marginesy;                      // "-Druki"
  Marginesy marginesyFaktury;               // "-Faktury"
  bool dziurkiDziurkacza = true;            // "Dziurki Dziurkacza"
  bool opisKursywa = true;                  // "OpisFontKursywa"
  bool fakturyOpisKursywa = true;           // "FakturyOpisFontKursywa"
  bool adresBezPolskichLiter = true;        // "ADresPomocniczyBezPolskichLiter"
  std::map<std::string, std::string> inne;  // the sibling modules' keys, kept as read
  bool wczytaneDruki = false;
  bool wczytaneFaktury = false;
};

// The one set of print settings of the program.
OpcjeDruku& Opcje();
// Back to the defaults, the named fonts included, and not read (tests).
void PrzywrocDomyslneOpcjeDruku();

void WczytajOpcjeDruku();
void ZapiszOpcjeDruku();
void WczytajOpcjeFaktur();
void ZapiszOpcjeFaktur();

// The maker's web address, after the program's name in the lists' footer (a setting).
std::string StronaProducenta();

// Where the refused saves are noted: the program's log file.
std::string PlikLoguProgramu();

}  // namespace drogowid
