#pragma once
// Connects the parties and the reference bases to the program: their start-up steps,
// their windows as the openers of the core operations, and the main window's entries.

namespace drogowid {

// Call once in the program before the start-up runs.
void PodlaczCzesciStron();
// Only the windows as the openers of the core operations (also for widget tests).
void ZainstalujOknaStron();

}  // namespace drogowid
