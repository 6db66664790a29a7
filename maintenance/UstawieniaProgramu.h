#pragma once
// The settings this program added to the settings store, under "Software\QPD\Drogowid"
// (the VAT settlement period per owner in "EwidencjaVAT", the reminders' in "Terminy",
// the date of the last update): a large backup carries them as one text file in the
// program folder, and restoring that file writes them back, so that a restore on
// another machine brings everything the program needs.

#include <string>

namespace drogowid {

std::string KluczUstawienProgramu();  // "Software\QPD\Drogowid"
// "Ustawienia Drogowida.txt" in the program folder.
std::string PlikUstawienProgramu();

// Writes every value of the key and its subkeys to the file, one "key TAB name TAB value"
// line each (TAB, CR, LF and "\" escaped); false when the key holds nothing. Throws
// Wyjatek when the file cannot be written.
bool ZapiszUstawieniaProgramu(const std::string& plik);
// Writes the values of such a file back under the same keys (only below the program's
// own key); the number of values written. Throws Wyjatek for a file of another form.
int PrzywrocUstawieniaProgramu(const std::string& plik);

}  // namespace drogowid
