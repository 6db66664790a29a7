#pragma once
// The rules of the printing windows that need no pixels: the printer dialog's
// capability label, the preview's page captions, zoom steps and keyed confirmation.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace drogowid {

// "może drukować w kolorze,  papier 210x297 mm".
std::string TekstMozliwosciDrukarki(bool kolor, int szerokoscMm, int wysokoscMm);

// The name of the printer that writes a PDF file, always offered.
const std::string& NazwaDrukarkiPdf();

struct PodpisyStron {
  std::string poprzednia;  // "    2 < " or " "
  std::string ta;          // "  strona 3 z 5  "
  std::string nastepna;    // " > 4    " or " "
};
// Page k (from 1) of n.
PodpisyStron PodpiszStrony(int k, int n);

// The zoom list of the preview, "10%" ... "400%", and the per cents behind it.
const std::vector<std::string>& PozycjePowiekszenia();
int ProcentPowiekszenia(int indeks);  // 0 when no item is selected
int IndeksPowiekszenia100();

// The confirmation before printing from the preview and its key (changes every 50 days).
std::string PytanieDrukuZPodgladu();
std::string KluczDrukuZPodgladu(double dzisiaj);
// Asks it (suppressible); true to go on.
bool PotwierdzDrukZPodgladu(double dzisiaj);

// The PDF file the printer dialog proposes: the printout's name and the day,
// "Wykaz przejazdów 2026-12-13.pdf", then " (2)", " (3)"... while `zajeta` says a name is
// taken, so a new printout never lands on an old one unasked. Characters that a file
// name cannot hold become "-". Windows-1250.
std::string ProponowanaNazwaPdf(const std::string& nazwaWydruku, double dzien,
                                const std::function<bool(const std::string&)>& zajeta);
// The chosen file with ".pdf" added when it has no extension; when that file exists the
// user is asked before it is replaced: nothing when the answer is no.
std::optional<std::string> PlikPdfDoZapisu(std::string plik,
                                           const std::function<bool(const std::string&)>& istnieje);

// The printer dialog's question after the settings were changed from it.
std::string PytanieNoweOpcje();

}  // namespace drogowid
