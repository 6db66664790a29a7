#pragma once
// The logic of the tax office editor (TeEdycjaUrzedow): the list of offices, the edits
// of the selected one, its accounts, the NIP exceptions, the table page and the import.
// The office table changes in memory; only the saving actions write its file.

#include <array>
#include <string>
#include <vector>

#include "parties/BazyReferencyjne.h"

namespace drogowid {

class EdycjaUrzedow {
 public:
  EdycjaUrzedow();

  // The edits of the "Edycja" page.
  struct Pola {
    std::string Nazwa, Adres, Kod, Miasto, Konto, PrefiksNIP1, PrefiksNIP2, Opis, Zasieg,
        Wojewodztwo, MiastaGminy;
    bool IBAN = true;
  };
  Pola pola;

  // "Wykaz urzędów": one mark-up line per office.
  std::vector<std::string> Wykaz() const;
  int Wybrany() const { return wybrany_; }
  TUrzadSkarbowy* Urzad() const;
  // An office clicked (-1: none): the edits from it, or emptied with "IBAN" set.
  void Wybierz(int i);

  // The bank beside "Konto:", and the three accounts of the selected office.
  std::string BankKonta() const;
  std::string KontaUrzedu() const;
  // The "?" labels' text.
  std::string Pomoc() const;

  void NowyUrzad();
  void Usun();
  void Zastosuj();
  void Sortuj() const;
  void DodajNIP();
  void ListaWyjatkow() const;
  // "Zachowaj zmiany": the table to its file with a backup, and the offices' exceptions.
  void ZachowajZmiany();

  // The "Tabela" page: ten columns, one row per office and an empty one.
  static constexpr int Kolumn = 10;
  using Wiersz = std::array<std::string, Kolumn>;
  static const std::array<std::string, Kolumn>& Naglowki();
  struct WierszTabeli {
    Wiersz komorki;
    TUrzadSkarbowy* urzad = nullptr;
  };
  std::vector<WierszTabeli> Tabela() const;
  // Both "Zastosuj" buttons: offices no row carries are removed, rows written into their
  // offices, rows without one become new offices; then the table is saved. Empty rows
  // without an office are skipped.
  void ZastosujTabele(const std::vector<WierszTabeli>& wiersze);

  // The tab-separated import; returns how many lines made offices.
  int Importuj(const std::string& plik);

 private:
  tQpdList& urzedy_;
  int wybrany_ = -1;
};

}  // namespace drogowid
