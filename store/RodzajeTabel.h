#pragma once
// Table kinds: the small number that names a table, with its registry value name, its
// default file name and whether it is lazy; and where a kind's data file is found.

#include <array>
#include <string>
#include <vector>

namespace drogowid {

inline constexpr int LiczbaTypowTabel = 44;  // kinds 0..43

enum TypTabeli : int {
  tts_Brak = 0,
  tts_Dziennik_Blankora = 1,
  tts_Kontrahenci = 2,
  tts_Uzytkownicy = 3,
  tts_Kody_Pocztowe = 9,
  tts_Urzedy_Skarbowe = 12,
  tts_Banki = 24,
  tts_UrzedySkarbowe_Nowe = 25,
  tts_TypowiKontrahenci = 32,
  tts_Samochody = 38,
  tts_Miasta = 41,
  tts_Male_Banki = 42,
  tts_StaleTrasy = 43,
};

struct OpisTypuTabeli {
  std::string nazwaWRejestrze;  // registry value name, e.g. "tts_Samochody"
  std::string plikDomyslny;     // default file name, Windows-1250
  bool leniwy = false;          // opened without reading, never created, never saved
};

bool PoprawnyTypTabeli(int typ);
// Throws std::out_of_range for a kind outside 0..43.
const OpisTypuTabeli& OpisTabeli(int typ);
inline bool LeniwyTyp(int typ) {
  return PoprawnyTypTabeli(typ) && OpisTabeli(typ).leniwy;
}

// The path ResolveTableFile last recorded for each kind; empty until then.
std::array<std::string, LiczbaTypowTabel>& CurrentPaths();

// The registry key of the table paths: "Software\QPD\ścieżki".
std::string KluczSciezek();

// The kind's data file: the remembered path (HKEY_LOCAL_MACHINE over HKEY_CURRENT_USER
// over `sugerowana`), kept in its folder when that exists, else in the data folder; with
// `szukaj`, a missing file is searched for and offered to the user. Never fails.
std::string ResolveTableFile(int typ, const std::string& sugerowana, bool szukaj);

// The kind's file as the program would open it, without searching, asking or recording
// anything: the recorded path when there is one, else the remembered path, else the
// default file in the data folder (a window that runs before the tables are opened).
std::string SciezkaTabeli(int typ);

// True when none of `typy` has a data file yet: no remembered path names an existing
// file, the data folder holds none of their default files and no other ".dat" file
// either. Asks nothing and records nothing.
bool NowyFolderDanych(const std::vector<int>& typy);

// Every file named `nazwa` in the ";"-separated `foldery` (and their subfolders, depth
// first, with `podfoldery`), full paths, each once. Shows its progress in the status line.
void FindFilesNamed(std::vector<std::string>& lista, const std::string& nazwa,
                    const std::string& foldery, bool podfoldery);

}  // namespace drogowid
