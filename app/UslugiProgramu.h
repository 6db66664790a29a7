#pragma once
// The services that lower floors call through hooks, installed once by every program
// (the desktop program, the CLI, the tests): the dialogs' memory (the don't-show-again
// flags in the settings section "DontShowAgain", lost messages in
// "!Stracone komunikaty.log") and the small copy taken before a data file is saved.

namespace drogowid {

void InstalujUslugiProgramu();

}  // namespace drogowid
