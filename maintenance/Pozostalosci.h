#pragma once
// Leftovers of copies of this program that were killed: the safe writer's temporary files
// (".T.dat.drogowid~XXXXXX", store/ZapisPliku.h) and the extraction folders
// ("drogowid-cab-XXXXXX" beside a restored file or in the temporary folder,
// maintenance/Archiwum.h). The program and drogowid-cli both clear them at start. A running copy
// holds a lock on each of its own, so only those no copy holds are removed, and nothing
// whose name is not of these two forms is ever touched.

#include <string>
#include <vector>

namespace drogowid {

// Removes the leftovers in `foldery` (not inside their subfolders) and the extraction
// folders in the temporary folder; the number removed.
int UsunPozostalosci(const std::vector<std::string>& foldery);
// The folders this program writes: program, data, configuration and backup folders and
// the folders of the tables' files. Called once at start-up.
int UsunPozostalosciProgramu();

}  // namespace drogowid
