#pragma once
// Connects the vehicle part to the program: its start-up step, the openers of its
// windows and the main window's vehicle entries. The program calls it once, before
// the start-up runs.

namespace drogowid {

void PodlaczCzesciSamochodow();

}  // namespace drogowid
