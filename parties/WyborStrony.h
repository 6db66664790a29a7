#pragma once
// The logic of the party selection window (TeWybierzKontrahenta): the filtered rows of
// four columns, the counter, the detail panel, sorting without saving and the list
// window on the same list. The filter text is remembered between runs.

#include <array>
#include <string>
#include <vector>

#include "store/QpdItem.h"
#include "store/QpdList.h"

namespace drogowid {

class WyborStrony {
 public:
  explicit WyborStrony(tQpdList& lista);

  struct Wiersz {
    std::array<std::string, 4> komorki;
    tQpdItem* strona = nullptr;
  };

  // The header row's texts.
  static const std::array<std::string, 4>& Naglowki();
  // The filter text remembered in the settings of the current user.
  static std::string ZapamietanyFiltr();
  static void ZapamietajFiltr(const std::string& filtr);

  const std::string& Filtr() const { return filtr_; }
  // Every change of the filter refills.
  void UstawFiltr(const std::string& filtr);
  // Rows below the header; one empty row when no party passes the filter.
  const std::vector<Wiersz>& Wiersze() const { return wiersze_; }
  int Wybrany() const { return wybrany_; }
  tQpdItem* Wybrana() const;

  void Wypelnij();
  // When shown: fill and select the current party of the list, or its default one.
  void Pokaz(tQpdItem* biezacy);
  void WybierzWiersz(int wiersz);
  void WybierzStrone(const tQpdItem* strona);
  // "element %d z %d (w bazie: %d z %d)".
  std::string Licznik() const;
  // PartyHtml of the selected party.
  std::string Info() const;
  void Sortuj();
  // "&Edycja bazy danych...": the list window on the same list, then refill.
  void EdycjaBazy(const std::string& podpis);

  // The third column of a party: its short name, person and firm shortened to one or
  // two lines.
  static std::string KomorkaNazwy(const TDane& d);

 private:
  tQpdList& lista_;
  std::string filtr_;
  std::vector<Wiersz> wiersze_;
  int wybrany_ = -1;
};

}  // namespace drogowid
