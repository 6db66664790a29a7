#pragma once
// The settings store that stands in for the Windows registry: the same roots, keys and
// value names, one file per root in the configuration folder (Foldery.h). Keys and value
// names are matched ignoring letter case, as on Windows. Values keep their kind, so a
// reader sees a string, an expandable string, a DWORD or binary data as the suite wrote
// them. Texts (keys, names, values) are Windows-1250.

#include <cstdint>
#include <string>
#include <vector>

namespace drogowid {

// Root codes as the suite passes them; any other value means HKEY_CLASSES_ROOT.
namespace korzen {
inline constexpr int BiezacyUzytkownik = 1;  // HKEY_CURRENT_USER
inline constexpr int LokalnaMaszyna = 2;     // HKEY_LOCAL_MACHINE
inline constexpr int Uzytkownicy = 3;        // HKEY_USERS
inline constexpr int DaneWydajnosci = 4;     // HKEY_PERFORMANCE_DATA
inline constexpr int KlasyGlowne = 0;        // HKEY_CLASSES_ROOT
}  // namespace korzen

// Opens the key without creating it. A string is returned unchanged, an expandable
// string as "*** ext string ***", a DWORD and the first four bytes of binary data in
// decimal. A missing key or value, or an empty result, gives `domyslny`. Never shows
// anything; a failure is kept in OstatniBladRejestru().
std::string RegReadText(int korzen, const std::string& klucz, const std::string& wartosc,
                        const std::string& domyslny);

// Create the key when missing and write. A failure shows the keyed warning "RegSaveErr"
// + today's day number.
void RegWriteText(int korzen, const std::string& klucz, const std::string& wartosc,
                  const std::string& tekst);
void RegWriteInt(int korzen, const std::string& klucz, const std::string& wartosc, int32_t liczba);
// The two other value kinds, for what other programs of the suite may have written.
void RegWriteExpandText(int korzen, const std::string& klucz, const std::string& wartosc,
                        const std::string& tekst);
void RegWriteBinary(int korzen, const std::string& klucz, const std::string& wartosc,
                    const std::string& bajty);

// Fill `lista` (emptied first) with the value names / the names of the direct subkeys.
// False when the key does not exist.
bool RegValueNames(int korzen, const std::string& klucz, std::vector<std::string>& lista);
bool RegSubKeys(int korzen, const std::string& klucz, std::vector<std::string>& lista);
// Deletes the key with all its subkeys; false when it did not exist or could not be written.
bool RegDeleteKey(int korzen, const std::string& klucz);

// The last registry error text ("Can't open key. " + key, or an exception's message).
const std::string& OstatniBladRejestru();

}  // namespace drogowid
