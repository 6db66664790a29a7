#pragma once
// What the party windows share at their edge with Qt.

#include <QString>

#include <optional>
#include <string>

namespace drogowid {

// A typed text as Windows-1250; a character the code page cannot hold is refused with
// a message naming it, and nothing is returned.
std::optional<std::string> TekstPola(const QString& tekst);

}  // namespace drogowid
