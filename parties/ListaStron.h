#pragma once
// The logic of the parties list window (TeDane): its rows, counter and detail panel,
// and every action of its labels and menu, each saving the list as the window does.
// Actions that need a selected party and find none raise "Nie zaznaczyłeś żadnego
// elementu!".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/QpdItem.h"
#include "store/QpdList.h"

namespace drogowid {

class ListaStron {
 public:
  explicit ListaStron(tQpdList& lista);

  struct Wiersz {
    std::string tekst;
    tQpdItem* strona = nullptr;
  };

  tQpdList& Lista() { return lista_; }
  const std::vector<Wiersz>& Wiersze() const { return wiersze_; }
  int Wybrany() const { return wybrany_; }
  tQpdItem* Wybrana() const;

  // One row per party, the selected party kept; then `poWypelnieniu`, so that the
  // window shows the rows before any question that follows.
  void Wypelnij();
  std::function<void()> poWypelnieniu;
  // When shown: fill and select the current user or contractor.
  void Pokaz();
  // A row clicked: the party becomes the current one of its list.
  void WybierzWiersz(int wiersz);
  void WybierzStrone(const tQpdItem* strona);
  // "element %d z %d".
  std::string Licznik() const;
  std::string Szczegoly() const;

  void Edycja();
  void DodajKopie();
  void DodajNowego();
  void Usun();
  void WGore();
  void WDol();
  void Sortuj();
  void Wyszukaj();
  void UsunKlony();
  // A double click: edits the row's party, or adds a new one on an empty row.
  void PodwojneKlikniecie(int wiersz);
  // Closing the window saves the list.
  void Zamknij();

  // The search text of the last "Wyszukaj", kept for the run.
  static std::string& OstatnioSzukany();
  // The sort columns offered by "Sortuj...", in the order of CompareItems.
  static std::vector<std::string> KolumnySortowania();
  // The picked sort column (0 to 17), or -1 when cancelled.
  static int WybierzSortowanie();

 private:
  tQpdItem& WymaganaStrona() const;
  void Przesun(int oIle);
  // Appends the party, refills the rows, picks it and saves the list.
  void Dodaj(std::unique_ptr<tQpdItem> strona);

  tQpdList& lista_;
  std::vector<Wiersz> wiersze_;
  int wybrany_ = -1;
};

}  // namespace drogowid
