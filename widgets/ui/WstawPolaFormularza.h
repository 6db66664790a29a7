#pragma once
// Fills "[name]" placeholders of a text with the current texts of a window's controls.

#include <string>

class QWidget;

namespace drogowid {

// For every named control of `okno`, each "[" + name + "]" in `tekst` (ignoring case) is
// replaced by the control's current text (at most 32 768 characters). Windows-1250.
void WstawPolaFormularza(const QWidget& okno, std::string& tekst);

}  // namespace drogowid
