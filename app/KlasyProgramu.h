#pragma once
// The record classes of every module of the program, registered in one place for the
// program, drogowid-cli and the tools that read data files.

namespace drogowid {

// Registers the store's own classes and those of every module; a second call is harmless.
void RejestrujKlasyProgramu();

}  // namespace drogowid
