#pragma once
// The parties database: the users and contractors lists, the current user and
// contractor, and the operations that pick, create, edit, search and describe parties.
// The windows come in through openers the ui layer installs (UstawOknaStron), so the
// rules here run in tests with scripted answers. Texts are Windows-1250.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/QpdItem.h"
#include "store/QpdList.h"

namespace drogowid {

// The tables (kinds 3, 2 and 32); they live for the whole run.
tQpdList& ListaUzytkownikow();
tQpdList& ListaKontrahentow();
tQpdList& ListaTypowychKontrahentow();

// The current user and contractor: null at start, and never a party that is no longer
// in its list.
tQpdItem* BiezacyUzytkownik();
tQpdItem* BiezacyKontrahent();
void UstawBiezacegoUzytkownika(tQpdItem* strona);
void UstawBiezacegoKontrahenta(tQpdItem* strona);
// The current party of either list (null for any other list); setting it for another
// list does nothing.
tQpdItem* BiezacaStrona(const tQpdList& lista);
void UstawBiezacaStrone(const tQpdList& lista, tQpdItem* strona);

// The party at a position of a list, null when the entry is no party.
tQpdItem* StronaNa(tQpdList& lista, int i);

// The windows of the parties, installed by the ui layer at start-up. Without them the
// operations see every window closed without OK.
struct OknaStron {
  // The selection window: the party of the selected row (null when no row holds one),
  // nothing when it was closed without OK.
  std::function<std::optional<tQpdItem*>(tQpdList& lista, tQpdItem* biezacy,
                                         const std::string& podpis)>
      wybierz;
  // The list window; true when closed with OK.
  std::function<bool(tQpdList& lista, const std::string& podpis)> baza;
  // The party editor on a working copy of the data; `strona` is the party of a list
  // (its sales options are edited in place on OK), null for a bare record. True on OK.
  std::function<bool(TDane& kopia, tQpdItem* strona, const std::string& podpis)> edytor;
  // The tax-data editor on a working copy; true on OK.
  std::function<bool(TSkarboweDane& kopia)> skarbowe;
  // The table window on a list.
  std::function<void(tQpdList& lista)> tabela;
  // The tax office editor.
  std::function<void()> urzedy;
};
void UstawOknaStron(OknaStron okna);
const OknaStron& OtwieraczeStron();

// Start-up: registers the party class and opens the users and contractors tables.
void RejestrujKlasyStron();
void OtworzBazyStron();
// Later in the start-up, after the print journal: the typical contractors.
void OtworzTypowychKontrahentow();

tQpdItem* DomyslnyElement(tQpdList& lista, bool lubPierwszy);
// The selection window; an empty list opens the list window instead and gives null.
// Closing without OK raises title + ": Nic nie wybrano!".
tQpdItem* WybierzZBazy(tQpdList* lista, tQpdItem* biezacy, const std::string& tytul);
tQpdItem* WybierzUzytkownika();
tQpdItem* WybierzKontrahenta();
bool PokazBazeDanych(tQpdList& lista, const std::string& tytul);
bool PokazUzytkownikow();
bool PokazKontrahentow();
// A new party through the editor ("Nowe dane"); null when cancelled.
std::unique_ptr<tQpdItem> NoweDane();
// A new party appended to its list (which is saved) and made current.
bool NowyUzytkownik();
bool NowyKontrahent();
// The editor on a copy of the party's data; on OK the copy replaces them and the list
// that holds the party is saved. False for null.
bool EdytujDane(tQpdItem* strona);
// The editor on a copy of a bare record (a car's owner or user).
bool EdytujDaneRekordu(TDane& rekord);
// Search by a typed text in the export lines; null for an empty text or no pick.
tQpdItem* ZnajdzUzytkownika();
tQpdItem* ZnajdzKontrahenta();
// Sorts the list by one column of CompareItems (0 to 17).
void SortujDane(tQpdList& lista, int kolumna);
// Removes and destroys the party at i; a current party that it was is cleared.
void UsunStrone(tQpdList& lista, int i);

// The two-line mark-up of a record in the car dialogs.
std::string OpisDanych(const TDane& d);
// Row of the list window, its detail panel, and the removal question.
std::string WierszBazy(const tQpdItem& strona);
std::string SzczegolyStrony(const tQpdItem& strona);
std::string PytanieOUsuniecie(const tQpdItem& strona);
// The name of a party: `Nazwa`, else `Firma`, else `ImieNazwisko`.
std::string NazwaStrony(const TDane& d);

// A pick control filled with parties (combo box, mark-up list, check list).
enum class RodzajKontrolkiDanych {
  Nazwy,          // a look-up combo box: the names
  Znaczniki,      // a mark-up combo or list box: ItemHtml
  ListaZaznaczen  // a mark-up check list box: ItemHtml and the account
};
struct KontrolkaDanych {
  struct Pozycja {
    std::string tekst;
    tQpdItem* strona = nullptr;
  };
  RodzajKontrolkiDanych rodzaj = RodzajKontrolkiDanych::Znaczniki;
  std::vector<Pozycja> pozycje;
  int wybrana = -1;

  tQpdItem* Wybrana() const;
  void Wybierz(const tQpdItem* strona);  // no change when absent
};
// Adds the parties of the list (packed first), keeps the selected party, else selects
// the last default one, else the first line.
void WypelnijListeDanych(KontrolkaDanych& kontrolka, tQpdList& lista, bool wyczysc);

}  // namespace drogowid
