#pragma once
// Tables another workstation saved: what it saved is brought into the open lists
// without writing anything, so that windows show what is on disk. The records this
// program holds stay the same objects and its unsaved changes stay on top; a change
// both sides made to one record waits for the next save, which asks about it.

#include <functional>
#include <memory>
#include <vector>

namespace drogowid {

class tQpdList;

// An empty list of the same class (plain, sorted or generic) as `wzor`.
std::unique_ptr<tQpdList> PustaListaJak(const tQpdList& wzor);

// Whether the file of `lista` is neither the one it last read or wrote nor the one it last
// took changes from.
bool ZmienionaNaDysku(const tQpdList& lista);
// Merges the file as it is now into the list; false (the list unchanged) when the file
// is the one read, cannot be read, or a change of both sides would need a question.
bool WczytajZmianyZPliku(tQpdList& lista);
// Every open table (OpenLists, and LazyLists already read) whose file changed; the
// tables refreshed. Each listener is then told once when any was.
std::vector<tQpdList*> OdswiezOtwarteTabele();

// While above 0 a table is being read or written: no refresh runs (the status line of a
// long load or save lets the event loop run). See PracujeNaTabeli.
int& PracaNaTabelach();
struct PracujeNaTabeli {
  PracujeNaTabeli() { ++PracaNaTabelach(); }
  ~PracujeNaTabeli() { --PracaNaTabelach(); }
  PracujeNaTabeli(const PracujeNaTabeli&) = delete;
  PracujeNaTabeli& operator=(const PracujeNaTabeli&) = delete;
};

// Told after a refresh changed any table (a window refills). Returns a number for
// UsunSluchaczaOdswiezenia.
int DodajSluchaczaOdswiezenia(std::function<void()> sluchacz);
void UsunSluchaczaOdswiezenia(int numer);

}  // namespace drogowid
