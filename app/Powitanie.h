#pragma once
// The first start: when the data folder holds none of the program's tables yet, the
// empty tables are created without a question each, and one welcome says where the
// data lives and offers the first steps.

#include <string>
#include <vector>

namespace drogowid {

// The tables the program opens and creates (the non-lazy ones).
const std::vector<int>& TabeleProgramu();

// Decides at start-up, before any table is opened: true for a data folder used for the
// first time, which then gets its tables created silently.
bool PrzygotujPierwszyStart();
// True after PrzygotujPierwszyStart found a new data folder (until the welcome is shown).
bool JestPierwszyStart();
void ZakonczPierwszyStart();

// The welcome's text (Windows-1250 mark-up): where the data and the settings live.
std::string TekstPowitania(const std::string& folderDanych, const std::string& folderUstawien);

}  // namespace drogowid
