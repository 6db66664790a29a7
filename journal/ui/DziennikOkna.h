#pragma once
// The print journal's connections to the rest of the program: its start-up step, the
// main window's "Dziennik..." entries, the journal window and the entry editor.

#include <string>
#include <vector>

class QWidget;

namespace drogowid {

class TDziennikItem;

// Adds the journal's start-up step and connects the windows and entries; called once
// from the program's main before the start-up runs.
void PodlaczDziennikBlankora();

// The modal windows.
void PokazOknoDziennika(QWidget* rodzic = nullptr);
bool PokazEdycjeWpisuDziennika(TDziennikItem& wpis, QWidget* rodzic = nullptr);

// "Drukuj Dziennik Blankora": the "|" rows (heading first) through the table printer.
void DrukujTabeleDziennika(const std::vector<std::string>& wiersze, QWidget* rodzic);

}  // namespace drogowid
