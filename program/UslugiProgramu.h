#pragma once
// The services that lower floors call through hooks, installed once by every program
// (the desktop program, the CLI, the tests): the dialogs' memory (the don't-show-again
// flags in the settings section "DontShowAgain", lost messages in
// "!Stracone komunikaty.log"), the small copy taken before a data file is saved, and the
// active data set rewritten by every SaveAll (and named in the main window's caption).

namespace drogowid {

void InstalujUslugiProgramu();

}  // namespace drogowid
