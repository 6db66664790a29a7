#pragma once
// What makes a window usable from the keyboard and keeps its place: a Tab order that
// follows the layout (top to bottom, left to right, one stop a control), Tab leaving a
// multi-line field (Ctrl+Tab types the tab), and each window's size and position kept
// between runs.

class QPlainTextEdit;
class QWidget;

namespace drogowid {

// The Tab order of the window's controls as its layouts place them: a form row by row, a
// box in its direction, a grid row by row, pages of a stack one after another.
void UstawKolejnoscTab(QWidget* okno);

// Tab and Shift+Tab move on from the field; Ctrl+Tab inserts a tab character.
void TabPrzechodzi(QPlainTextEdit* pole);

// The window's size and position are read when it is first shown (kept within the
// screen) and written when it hides; the key is its object name.
void PamietajPolozenie(QWidget* okno);
// True when a size was stored for the window (the window then does not size itself).
bool MaZapamietanePolozenie(const QWidget* okno);

// Ctrl+Enter: the window's default button, from any field; false when it has none.
bool KliknijDomyslny(QWidget* okno);

// For every window of the program: the Tab order, Tab leaving its multi-line fields
// and the memory of its place; done once.
void PrzygotujOkno(QWidget* okno);

}  // namespace drogowid
