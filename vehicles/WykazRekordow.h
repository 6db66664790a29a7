#pragma once
// The rows of the trip, cost and fixed-route lists exactly as their windows show them
// (mark-up cells, the totals row, the count label) and as their printouts and
// drogowid-cli print them. The window binds its grid to one of these; row numbers are
// the grid's (row 0 the header, then the records from row 1, then the totals row).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vehicles/FiltrListy.h"

namespace drogowid {

class tQpdList;
class TqpdGenericItem;

using WierszWykazu = std::vector<std::string>;

// What a list's printout needs besides its rows.
struct OpisWydruku {
  std::string nazwa;       // job name
  std::string tytul;       // "<titlefont>..." title
  std::string podtytul;    // the list's name and the period's text
  std::string zamkniecie;  // closing text (the register's summary)
  // The program's name; the printout adds " - " and the maker's web address.
  std::string stopka = "Drogowid";
  int kolumnaRozciagana = 1;
  std::vector<int> kolumnyStale;
  int wciecieX = 2, wciecieY = 5;  // tenths of a millimetre
  bool poziomo = true;
};

class WykazRekordow {
 public:
  virtual ~WykazRekordow() = default;

  // The list the window works on (not owned; may be null: no rows).
  tQpdList* Lista() const { return lista_; }
  void UstawListe(tQpdList* lista) { lista_ = lista; }

  const WierszWykazu& Naglowek() const { return naglowek_; }
  // Picks the records that pass the filter and sums them; the cells of a row are
  // formatted only when asked for (a window draws only its visible rows).
  void Wypelnij(const FiltrListy& filtr, double dzis);
  // Record rows (the totals row not counted).
  int IloscWierszy() const { return static_cast<int>(obiekty_.size()); }
  // Row r (1..IloscWierszy()) of the grid; the cells and the record.
  WierszWykazu Wiersz(int r) const;
  // The cells of grid row r from row 1: a record row, the totals row or, without
  // records, the one empty row.
  void KomorkiSiatki(int r, WierszWykazu& komorki) const;
  // One cell of grid row r from row 1 (column k).
  std::string KomorkaSiatki(int r, int k) const;
  TqpdGenericItem* Obiekt(int r) const;
  // The grid row of a record, 0 when it is not shown.
  int WierszObiektu(const TqpdGenericItem* obiekt) const;
  // Whether the grid ends with a totals row, and its cells.
  bool MaSume() const { return maSume_; }
  const WierszWykazu& Suma() const { return suma_; }
  // The grid's rows from row 0: header, record rows, totals row; without records the
  // header and one empty row, as the window shows them.
  int WierszeSiatki() const;
  std::vector<WierszWykazu> Tabela() const;
  // The count label: "title...|ilość: n".
  std::string TekstIlosci() const;
  // For each column, at most `ile` grid rows (from row 1) whose texts are the longest
  // there, found without formatting the cells (the lengths come from the fill); the
  // totals row is always among them.
  std::vector<std::vector<int>> NajdluzszeWiersze(int ile) const;
  // Columns right-aligned in the window.
  virtual std::vector<int> KolumnyDoPrawej() const { return {4, 5, 6}; }

  // The record of a grid row for an action; raises the list's empty-list message or
  // its request to mark a record when the row holds none.
  TqpdGenericItem* Biezacy(int r) const;
  // Asks the deletion question; on yes removes the record from the list and destroys it.
  bool Usun(int r);

  virtual OpisWydruku Wydruk(const std::string& tekstOkresu) const = 0;

 protected:
  struct Teksty {
    std::string tytulIlosci;  // "Lista pzejazdów..."
    std::string pustaLista;
    std::string zaznacz;
    std::string pytanieUsun;
  };
  WykazRekordow(WierszWykazu naglowek, bool maSume, Teksty teksty)
      : naglowek_(std::move(naglowek)), maSume_(maSume), teksty_(std::move(teksty)) {}

  // The record's class; others are skipped.
  virtual bool NalezyDoListy(const TqpdGenericItem& rekord) const = 0;
  // The date the period filter looks at (none: the period filters nothing).
  virtual double DataOkresu(const TqpdGenericItem& rekord) const = 0;
  virtual void ZerujSume() {}
  virtual void DodajDoSumy(const TqpdGenericItem& rekord) { (void)rekord; }
  // The cells of row r: by default each through KomorkaWiersza.
  virtual void KomorkiWiersza(int r, const TqpdGenericItem& rekord, WierszWykazu& komorki) const;
  // Cell k of row r: by default from KomorkiWiersza. A class overrides one of them.
  virtual std::string KomorkaWiersza(int r, const TqpdGenericItem& rekord, int k) const;
  // For each column a figure that grows with the length of row r's cell text (only the
  // order within a column matters); by default the cells' lengths.
  virtual void DlugosciKomorek(int r, const TqpdGenericItem& rekord, int64_t* dlugosci) const;
  virtual void KomorkiSumy(WierszWykazu& komorki) const { (void)komorki; }
  // Whether the list in which an empty row shows is empty (the empty-list message).
  virtual bool ListaPusta() const;

  tQpdList* lista_ = nullptr;

 private:
  WierszWykazu naglowek_;
  bool maSume_;
  Teksty teksty_;
  std::vector<TqpdGenericItem*> obiekty_;
  // DlugosciKomorek of each row, a byte a cell (longer ones count as 255).
  std::vector<uint8_t> dlugosci_;
  WierszWykazu suma_;
};

// "Przejazdy samochodu": a car's trips with distance, duration and cost totals.
class WykazPrzejazdow final : public WykazRekordow {
 public:
  explicit WykazPrzejazdow(tQpdList* przejazdy = nullptr);
  OpisWydruku Wydruk(const std::string& tekstOkresu) const override;

  int64_t SumaKm() const { return km_; }
  int64_t SumaKosztow() const { return koszt_; }
  double SumaCzasu() const { return czas_; }

 protected:
  bool NalezyDoListy(const TqpdGenericItem& rekord) const override;
  double DataOkresu(const TqpdGenericItem& rekord) const override;
  void ZerujSume() override;
  void DodajDoSumy(const TqpdGenericItem& rekord) override;
  std::string KomorkaWiersza(int r, const TqpdGenericItem& rekord, int k) const override;
  void DlugosciKomorek(int r, const TqpdGenericItem& rekord, int64_t* dlugosci) const override;
  void KomorkiSumy(WierszWykazu& komorki) const override;

 private:
  int64_t km_ = 0;
  int64_t koszt_ = 0;
  double czas_ = 0;
  bool przepelnienieKm_ = false;  // a total passed the range and stopped at its end
  bool przepelnienie_ = false;
};

// "Koszty samochodu": a car's costs with the total amount.
class WykazKosztow final : public WykazRekordow {
 public:
  explicit WykazKosztow(tQpdList* koszty = nullptr);
  OpisWydruku Wydruk(const std::string& tekstOkresu) const override;
  int64_t SumaKosztow() const { return koszt_; }

 protected:
  bool NalezyDoListy(const TqpdGenericItem& rekord) const override;
  double DataOkresu(const TqpdGenericItem& rekord) const override;
  void ZerujSume() override {
    koszt_ = 0;
    przepelnienie_ = false;
  }
  void DodajDoSumy(const TqpdGenericItem& rekord) override;
  void KomorkiWiersza(int r, const TqpdGenericItem& rekord, WierszWykazu& komorki) const override;
  void DlugosciKomorek(int r, const TqpdGenericItem& rekord, int64_t* dlugosci) const override;
  void KomorkiSumy(WierszWykazu& komorki) const override;

 private:
  int64_t koszt_ = 0;
  bool przepelnienie_ = false;
};

// "Stałe trasy przejazdu": the fixed routes base (no period, no totals).
class WykazStalychTras final : public WykazRekordow {
 public:
  explicit WykazStalychTras(tQpdList* trasy = nullptr);
  OpisWydruku Wydruk(const std::string& tekstOkresu) const override;

 protected:
  bool NalezyDoListy(const TqpdGenericItem& rekord) const override;
  double DataOkresu(const TqpdGenericItem&) const override { return 0; }
  void KomorkiWiersza(int r, const TqpdGenericItem& rekord, WierszWykazu& komorki) const override;
  void DlugosciKomorek(int r, const TqpdGenericItem& rekord, int64_t* dlugosci) const override;
};

}  // namespace drogowid
