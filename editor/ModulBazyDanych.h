#pragma once
// The logic of "Wewnętrzne bazy danych", the console of the internal bases: one tab per
// base with its description, and the commands that edit, export, clear and merge the
// bases, move every data file to one folder and switch the data sets. The window only
// binds its link labels to it. The windows and services of other parts come in through
// UslugiBazyDanych, which the window layer installs.

#include <functional>
#include <string>
#include <vector>

namespace drogowid {

class tQpdList;

struct ZakladkaBazyDanych {
  std::string nazwa;        // the tab's caption
  int rodzaj = 0;           // table kind
  std::string podpis;       // the one-line caption
  std::string objasnienie;  // the longer explanation
  std::string plikEksportu;
  std::string tytulEksportu;
  std::string pytanieCzyszczenia;  // empty: the base cannot be cleared
  std::string plikImportu;         // "użytkownicy.dat"...; empty: no import from a file
  bool edycja = true;              // "Edycja danych... »"
};

// The six tabs of this program, in their order: users, contractors, the print journal,
// banks, tax offices, postal codes.
const std::vector<ZakladkaBazyDanych>& ZakladkiBazDanych();
enum IndeksZakladki { zUzytkownicy, zKontrahenci, zDziennik, zBanki, zUrzedy, zKody };

// What the editor calls in other parts of the program. An empty function makes its
// command report that it is not available.
struct UslugiBazyDanych {
  std::function<void(int rodzaj)> edycja;  // the base's own window
  // Extracts the member `nazwa` of an archive to `cel`; false when it has none.
  std::function<bool(const std::string& archiwum, const std::string& nazwa, const std::string& cel)>
      wypakuj;
  std::function<void()> innyZestaw;     // "Użyj innego zestawu danych..."
  std::function<void()> wylaczZestaw;   // "Wyłącz zestaw danych"
  std::function<void()> pustyZestaw;    // "Użyj pustego zestawu danych..."
  std::function<void()> kopieZapasowe;  // the backup options on their restore tab
  std::function<void()> zrobKopie;      // a large backup, lazy tables included
};
void UstawUslugiBazyDanych(UslugiBazyDanych uslugi);
const UslugiBazyDanych& UslugiBazDanych();

class ModulBazyDanych {
 public:
  ModulBazyDanych();

  // Each tab's description label: its list's Describe.
  std::vector<std::string> opisy;
  void Odswiez();

  // The open list of a tab; raises when the base is not open.
  tQpdList& Lista(int zakladka) const;

  // Commands of a tab. A stop raises its message and leaves the bases as they were.
  void Edycja(int zakladka);
  bool Eksport(int zakladka);
  // Asks for the word and a second time; the emergency copy is written before anything
  // is emptied, and a failed copy stops the clear.
  bool Wyczysc(int zakladka);
  // "Z Dziennika Blankora...", "Z listy kontrahentów...", "Z listy użytkowników...":
  // adds parties of the source tab to the target tab; the number of parties added.
  int DodajZInnejBazy(int zakladka, int zrodlo);
  // "Z innego pliku ... lub z kopii zapasowej... »": false when cancelled.
  bool DodajZPliku(int zakladka);
  void AktualizujBanki();

  // Header: "Przenieś bazy danych do jednego katalogu...": the files moved, in order.
  std::vector<std::string> PrzeniesBazy();
  // Header: "Użyj wspólnego folderu danych…": the tables of a folder another workstation
  // already uses (checked, nothing copied over them) become this program's tables; the
  // files now used, in order. The tables the folder does not hold stay where they are.
  std::vector<std::string> UzyjWspolnegoFolderu();
  void UzyjInnegoZestawu();
  void WylaczZestaw();
  void UzyjPustegoZestawu();
  void KopieZapasowe();
  void ZrobKopie();
};

}  // namespace drogowid
