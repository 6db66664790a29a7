#pragma once
// Data sets: one archive holding the data files of every open table. While a data set
// is active, every SaveAll also rewrites its archive (through a temporary file renamed
// over the old one); the user can switch to another set, start an empty one, or turn
// data sets off.

#include <functional>
#include <string>

namespace drogowid {

// The active data set's path; empty when data sets are off.
const std::string& DataSetPath();
// Reads "- Ścieżki"/"Zestaw danych" (start-up).
void WczytajZestawDanych();
// The data set's step of SaveAll (installed by the program): records the active data
// set in the settings and rewrites its archive.
bool ZapiszZestawPoZapisieTabel();

// Sets DataSetPath and refreshes the main window's caption; true when the file exists.
bool SetDataSet(const std::string& sciezka);
// The caption's suffix: the data set's file name when it exists, else empty.
std::string NazwaZestawuWTytule();

// Step 3 of SaveAll: rewrites the active data set's archive; false on failure.
bool WriteDataSet();
// Closes (saves) the current data; false when the user cancelled or the new data set
// does not exist yet.
// `pytaj`: false when the caller has already asked the one question.
bool SwitchDataSet(bool pytaj = true);
// Opens a data set archive in place of the current data.
void OtworzZestawDanych(const std::string& sciezka);
// The three commands of the database editor.
void UseOtherDataSet();
void UseEmptyDataSet();
void TurnOffDataSet();

// The windows install these: the main window's caption, and rebuilding the main window
// and the active window after the data changed.
void UstawOdswiezenieTytulu(std::function<void()> odswiez);
void UstawOdswiezenieOkien(std::function<void()> odswiez);

// "Zestawy danych qpd|*.qpd|Kopie zapasowe CAB|*.cab" and the default data set.
std::string FiltrZestawow();
std::string DomyslnyZestaw();

}  // namespace drogowid
