#pragma once
// The mark-up grid of the list windows: a string grid whose cells are list mark-up
// (QString; record texts converted with DoQt), numbered like the grid of the suite:
// Komorka(column, row) with row 0 the fixed heading row when StaleWiersze() is 1. Each
// cell can carry an object (a record, not owned); the list windows put a row's record
// on its first cell. Rows have one height, so only the visible rows are drawn and a
// list of 32,767 rows scrolls at once; cells do not wrap, lines end at "<br>".

#include <QHeaderView>
#include <QTableView>

#include <QColor>

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

namespace drogowid {

class TObject;
class ModelSiatki;

// Rows given on demand instead of stored: a long list's cells are formatted only when
// they are drawn or measured. Rows are in grid numbering (the first is StaleWiersze()).
struct ZrodloWierszy {
  int wiersze = 0;  // rows below the heading
  // Fills the row's cells (as many as the grid has columns).
  std::function<void(int wiersz, std::vector<QString>& komorki)> komorki;
  // Optional: one cell alone (columns are fitted through it).
  std::function<QString(int wiersz, int kolumna)> komorka;
  // The object of the row's first cell.
  std::function<TObject*(int wiersz)> obiekt;
  // Optional: for each column, the rows whose texts are the longest there (at most
  // `ile` of them); DopasujKolumny then measures only those.
  std::function<std::vector<std::vector<int>>(int ile)> najdluzsze;
};

class TqpdHtmlGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TqpdHtmlGrid(QWidget* parent = nullptr);

  int Kolumny() const;
  void UstawKolumny(int kolumny);
  // All rows, the fixed heading row included.
  int Wiersze() const;
  void UstawWiersze(int wiersze);
  // 1: row 0 is the heading shown above the scrolling rows; 0: no heading.
  int StaleWiersze() const;
  void UstawStaleWiersze(int stale);

  QString Komorka(int kolumna, int wiersz) const;
  void UstawKomorke(int kolumna, int wiersz, const QString& tekst);
  TObject* Obiekt(int kolumna, int wiersz) const;
  void UstawObiekt(int kolumna, int wiersz, TObject* obiekt);
  // Empties every cell and forgets every object; the size stays.
  void WyczyscKomorki();
  // `kolumny` columns whose rows below the heading come from `zrodlo` (the heading
  // cells stay stored). Changing the size or UstawWiersze goes back to stored cells.
  void UstawZrodlo(int kolumny, ZrodloWierszy zrodlo);
  // The background of a row when it is not selected (an invalid colour: the grid's own);
  // WyczyscKomorki forgets it.
  void UstawKolorWiersza(int wiersz, const QColor& kolor);
  // Many changes at once: the view is told once, at KoniecZmian.
  void PoczatekZmian();
  void KoniecZmian();

  int WysokoscWiersza() const;
  void UstawWysokoscWiersza(int wysokosc);
  int SzerokoscKolumny(int kolumna) const;
  void UstawSzerokoscKolumny(int kolumna, int szerokosc);
  void UstawWyrownanieKolumny(int kolumna, Qt::Alignment wyrownanie);
  // Every column as wide as its widest cell, heading included, plus `margines` pixels at
  // each side. With `najdluzszych` > 0 only that many of each column's longest texts
  // are measured (long lists).
  void DopasujKolumny(int margines = 2, int najdluzszych = 0);

  // The current row in grid numbering (the first scrolling row is StaleWiersze()); -1
  // when there is none. Setting it selects that row.
  int Wiersz() const;
  void UstawWiersz(int wiersz);

 signals:
  void Click();
  void DblClick();

 private:
  ModelSiatki* model_;
  int margines_ = 2;
};

// The model behind TqpdHtmlGrid, in grid numbering (see above).
class ModelSiatki : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int RolaZnacznikow = Qt::UserRole + 1;

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& rodzic = {}) const override;
  int columnCount(const QModelIndex& rodzic = {}) const override;
  QVariant data(const QModelIndex& indeks, int rola) const override;
  QVariant headerData(int sekcja, Qt::Orientation kierunek, int rola) const override;

  int Kolumny() const { return kolumny_; }
  int Wiersze() const { return wiersze_; }
  int Stale() const { return stale_; }
  void UstawRozmiar(int kolumny, int wiersze, int stale);
  void UstawZrodlo(int kolumny, ZrodloWierszy zrodlo);
  const ZrodloWierszy* Zrodlo() const { return zrodlo_.komorki ? &zrodlo_ : nullptr; }
  const QString& Komorka(int kolumna, int wiersz) const;
  void UstawKomorke(int kolumna, int wiersz, const QString& tekst);
  TObject* Obiekt(int kolumna, int wiersz) const;
  void UstawObiekt(int kolumna, int wiersz, TObject* obiekt);
  void Wyczysc();
  void UstawKolorWiersza(int wiersz, const QColor& kolor);
  void UstawWyrownanie(int kolumna, Qt::Alignment wyrownanie);
  Qt::Alignment Wyrownanie(int kolumna) const;
  void PoczatekZmian() { ++zmiany_; }
  void KoniecZmian();

 private:
  bool Jest(int kolumna, int wiersz) const;
  size_t Pole(int kolumna, int wiersz) const;
  // Rows held in komorki_: all of them, or only the heading with a row source.
  int Przechowane() const { return Zrodlo() ? stale_ : wiersze_; }
  const std::vector<QString>& WierszZrodla(int wiersz) const;
  void OglosZmiane();

  int kolumny_ = 0;
  int wiersze_ = 0;
  int stale_ = 1;
  std::vector<QString> komorki_;
  std::vector<TObject*> obiekty_;
  std::vector<Qt::Alignment> wyrownania_;
  std::map<int, QColor> koloryWierszy_;
  int zmiany_ = 0;
  ZrodloWierszy zrodlo_;
  // The rows of the source formatted lately (the visible ones).
  mutable std::unordered_map<int, std::vector<QString>> bufor_;
};

// The heading row: mark-up drawn by the renderer.
class NaglowekZnacznikow : public QHeaderView {
  Q_OBJECT
 public:
  explicit NaglowekZnacznikow(QWidget* parent = nullptr);

 protected:
  void paintSection(QPainter* p, const QRect& prostokat, int sekcja) const override;
};

}  // namespace drogowid
