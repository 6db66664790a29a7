#pragma once
// Settings of the suite: the registry of the current user under "Software\QPD\" + section,
// and the shared settings file (the suite's "c:\qpd.ini"), with the files located through
// it. Texts are Windows-1250.

#include <string>

namespace drogowid {

// HKEY_CURRENT_USER, key "Software\QPD\" + sekcja.
std::string ReadSetting(const std::string& sekcja, const std::string& nazwa,
                        const std::string& domyslny);
void WriteSetting(const std::string& sekcja, const std::string& nazwa, const std::string& tekst);
// Default when the text read is no integer.
int ReadSettingInt(const std::string& sekcja, const std::string& nazwa, int domyslny);
void WriteSettingInt(const std::string& sekcja, const std::string& nazwa, int liczba);
// True for "1", "true", "tak" or "yes" in any letter case; written as "True"/"False".
bool ReadSettingBool(const std::string& sekcja, const std::string& nazwa, bool domyslny);
void WriteSettingBool(const std::string& sekcja, const std::string& nazwa, bool wartosc);

// "TAK" / "NIE".
std::string YesNoText(bool wartosc);
// True for "tak", "1", "yes", "ok", "true" or "prawda" in any letter case.
bool ParseYes(const std::string& tekst);

// Integer text as the suite reads it (optional sign, decimal or "$"/"0x" hexadecimal,
// 32-bit); `domyslny` otherwise.
int TekstNaLiczbe(const std::string& tekst, int domyslny);

// The shared settings file (the suite's "c:\qpd.ini"): a path text (Foldery.h).
std::string SettingsFileName();

// The settings file first; when it gives an empty text, the registry setting.
std::string ReadSharedSetting(const std::string& sekcja, const std::string& nazwa,
                              const std::string& domyslny);
// The registry value is the default of the settings-file value.
int ReadSharedSettingInt(const std::string& sekcja, const std::string& nazwa, int domyslny);
bool ReadSharedSettingBool(const std::string& sekcja, const std::string& nazwa, bool domyslny);
// Write both places.
void WriteSharedSetting(const std::string& sekcja, const std::string& nazwa,
                        const std::string& tekst);
void WriteSharedSettingInt(const std::string& sekcja, const std::string& nazwa, int liczba);
void WriteSharedSettingBool(const std::string& sekcja, const std::string& nazwa, bool wartosc);

// Files named in the shared settings file, computed once per run (per settings file).
std::string NipExceptionsFile();  // "Wyjątki NIP"/"Plik", default "wyjatki.nip" beside it
std::string InterestRatesFile();  // "Odsetki"/"Plik", default "odsetki.dat" beside it
std::string HelpFile();           // "Plik Pomocy"/"Plik"; searched for "qpd.hlp" when missing

}  // namespace drogowid
