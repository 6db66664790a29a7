#pragma once
// The maintenance windows' connections to the program: the main window's entries, the
// "/kopiezapasowe" switch, the start-up steps (the active data set, pending updates) and
// the hooks the core calls (restore window, caption, ending the program).

#include <QString>

#include <functional>
#include <string>

class QAbstractButton;
class QWidget;

namespace drogowid {

// Called once by the program before the start-up runs. `konczProces` ends the process
// at once after a restore (the program releases its marks first).
void PodlaczSerwis(std::function<void()> konczProces);

// A check box or radio button with a mark-up caption beside it; a click on the caption
// clicks the button.
QWidget* PolaZOpisem(QAbstractButton* przycisk, const std::string& znaczniki);

// The window dialogs are opened over: the active window, if any.
QWidget* OknoRodzica();

// The pending executables of an update: each one whose checksum still matches is
// offered to be started; others are dropped with a message.
void ZaproponujOczekujace();

}  // namespace drogowid
