#pragma once
// Profile files with the Windows profile rules: Windows-1250 text, "[section]" lines and
// "key=value" lines, sections and keys matched ignoring letter case, blanks around keys
// and values ignored, one pair of enclosing quotes removed from a value, the first of
// duplicate sections and keys wins. A write keeps every other line as it was and replaces
// the file atomically. The file is a path text (Foldery.h).

#include <string>
#include <vector>

namespace drogowid {

// At most 200 characters; `domyslny` when the key is missing; every "~" becomes '"'.
std::string IniReadText(const std::string& plik, const std::string& sekcja,
                        const std::string& klucz, const std::string& domyslny);
// Every '"' is written as "~". False when the file could not be written.
bool IniWriteText(const std::string& plik, const std::string& sekcja, const std::string& klucz,
                  const std::string& tekst);
int IniReadInt(const std::string& plik, const std::string& sekcja, const std::string& klucz,
               int domyslny);
bool IniWriteInt(const std::string& plik, const std::string& sekcja, const std::string& klucz,
                 int liczba);
bool IniReadBool(const std::string& plik, const std::string& sekcja, const std::string& klucz,
                 bool domyslny);
bool IniWriteBool(const std::string& plik, const std::string& sekcja, const std::string& klucz,
                  bool wartosc);

// Section names, and the keys of one section, in file order (first spelling of each).
std::vector<std::string> IniSekcje(const std::string& plik);
std::vector<std::string> IniKlucze(const std::string& plik, const std::string& sekcja);

}  // namespace drogowid
