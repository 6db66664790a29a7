#pragma once
// What the party windows share at their edge with Qt.

#include <QString>

class QDialog;
class QKeyEvent;

#include <optional>
#include <string>

namespace drogowid {

// A typed text as Windows-1250; a character the code page cannot hold is refused with
// a message naming it, and nothing is returned.
std::optional<std::string> TekstPola(const QString& tekst);

// Enter in an edit, combo box or check box moves to the next control; true when it did.
bool EnterDoNastepnego(QDialog* okno, QKeyEvent* e);

}  // namespace drogowid
