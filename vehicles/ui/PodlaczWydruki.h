#pragma once
// Connects the report engine to the program: the printer dialog and the preview behind
// every print job, the named fonts and print settings read at start-up and written at
// the end, and the main window's print settings entries.

#include <functional>
#include <string>

namespace drogowid {

using PodlaczenieWejscia = std::function<void(const std::string& nazwa, std::function<void()>)>;

// `wejscie` connects a main-window entry by its control name, `krokStartu` adds a
// start-up step, `przelacznik` the window of a command-line switch.
void PodlaczWydruki(const PodlaczenieWejscia& wejscie, const PodlaczenieWejscia& krokStartu,
                    const PodlaczenieWejscia& przelacznik);

// The engine's windows behind its hooks (printer dialog, preview).
void InstalujOknaWydruku();
// Fonts from their face lists, then "-Druki" and "-Faktury".
void WczytajUstawieniaWydrukow();
void ZapiszUstawieniaWydrukow();

}  // namespace drogowid
