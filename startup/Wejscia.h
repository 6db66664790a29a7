#pragma once
// The main window's entries: each part of the program connects its entries and pop-up
// items (by the control name, e.g. "qpdClickableLabel4" or "Dziennik1") to an action
// here; the main window only reads them. So no part reaches up into the shell.

#include <functional>
#include <string>

namespace drogowid {

// Connects an entry to its action (replacing an earlier one). Call before the main
// window is created.
void PodlaczWejscie(const std::string& nazwa, std::function<void()> akcja);
// Forgets every entry (tests).
void OdlaczWszystkieWejscia();
// The action of an entry, or an empty function when none is connected.
std::function<void()> AkcjaWejscia(const std::string& nazwa);
bool WejsciePodlaczone(const std::string& nazwa);

}  // namespace drogowid
