#pragma once
// The rules of the printing windows that need no pixels: the printer dialog's
// capability label, the preview's page captions, zoom steps and keyed confirmation.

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

// The printer dialog's question after the settings were changed from it.
std::string PytanieNoweOpcje();

}  // namespace drogowid
