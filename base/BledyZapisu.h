#pragma once
// Failures to write met while the program starts. A full or read-only disk fails every
// file the same way (the settings, each table, the marks of the running copy): gathered,
// they are shown once, in one window listing what could not be written and why.

#include <string>

namespace drogowid {

// From now on failures to write are gathered instead of shown.
void ZacznijZbieracBledyZapisu();
// Ends gathering and shows what was gathered in one window (nothing when none).
void PokazZebraneBledyZapisu();
// Whether failures are being gathered now.
bool ZbieranieBledowZapisu();
// A failure to write `co`: true when it was gathered (the caller shows nothing), false
// outside the start, when the caller shows it as always.
bool ZbierzBladZapisu(const std::string& co, const std::string& powod);

}  // namespace drogowid
