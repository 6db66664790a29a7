#pragma once
// The two layouts of the print engine: the text printer, which flows a mark-up text
// line by line down the pages, and the table printer, which lays out "|"-separated
// rows of mark-up cells under a title and above a footer and breaks them across pages.
// Both open the job through the printer dialog, draw and close it. Lengths given by
// callers are tenths of a millimetre; texts are Windows-1250 report mark-up
// (reports/ZnacznikiRaportu.h).
//
// A printout of a list:
//   UstawieniaTabeli u;
//   u.nazwa = "Wykaz przejazdów";
//   u.tytul = "<titlefont>Wykaz przejazdów";
//   u.kolumnaRozciagana = 1;
//   DrukujTabele(wiersze, u);  // raises "Przerwano drukowanie." when cancelled

#include <QFont>
#include <QRect>

#include <bitset>
#include <string>
#include <utility>
#include <vector>

#include "reports/UkladTabeli.h"

namespace drogowid {

struct UstawieniaTabeli {
  bool wierszNaglowka = true;                // row 0 in OpisFont
  bool wierszPodsumowania = false;           // the last row in OpisFont
  bool drukujTytul = true;                   // the title on page 1
  std::string nazwa;                         // job name for the printer dialog
  std::string tytul;                         // its space is kept at the top of every page
  std::string stopka;                        // at the bottom of every page
  std::string podtytul;                      // under the title, page 1
  std::string tekstKoncowy;                  // after the table
  std::string naglowekLewy, naglowekPrawy;   // two columns before the table
  std::string poLewy, poPrawy;               // two columns after the table
  int podzialNaglowka = 50, podzialPo = 50;  // per cent, 20 ... 80
  bool liniaPoPodtytule = true;
  bool liniaPrzedKoncowym = true;
  std::vector<int> procentyKolumn;                   // > 0: that per cent of the body
  std::vector<std::pair<int, int>> komorkiBezLinii;  // (column, row)
  int kolumnaRozciagana = -1;
  std::bitset<NajwiecejKolumn> kolumnyStale;
  int wciecieX = 5, wciecieY = 5;  // tenths of a millimetre
  bool biurowy = true;             // office form: punch-hole marks, wider left margin
};

// True when the document went to the printer (directly or from the preview), false when
// the user only looked at the preview. `start` > 0 continues inside the caller's open
// job at that vertical position (then true).
bool DrukujTekst(const std::string& nazwa, const std::string& tekst,
                 const QFont* czcionka = nullptr, int rozmiar = 0, int odstep = 0, int start = 0,
                 bool biurowy = false);

// The whole job; `wiersze` is rewritten by the preprocessing. Returns as DrukujTekst.
// A table wider than the page or of more than 256 columns closes the job and raises.
bool DrukujTabele(std::vector<std::string>& wiersze, const UstawieniaTabeli& u);

// The layout inside an open job: `pozycja` (optional) is the vertical position read at
// the start and written at the end; `cialo` the rectangle to fill (the text area).
void UlozTabele(std::vector<std::string>& wiersze, const UstawieniaTabeli& u, const QRect& cialo,
                int* pozycja, const LinieTabeli& linie);

// One mark-up block in a box. `wyrownanie`: 0 top, 1 centre, 2 bottom. Returns its height.
int DrukujBlok(std::string tekst, QRect pudelko, const QFont* czcionka, int wyrownanie = 0,
               int rozmiar = 0);
// The same at `pozycja`, which then moves down by the height.
int DrukujBlok(int& pozycja, std::string tekst, QRect pudelko, const QFont* czcionka,
               int wyrownanie = 0, int rozmiar = 0);
void DrukujDwieKolumny(int& pozycja, const std::string& lewy, const std::string& prawy,
                       const QRect& pudelko, int podzial, const QFont* czcionka, int rozmiar = 0,
                       int wyrownanie = 0, bool doPrawej = false);
void DrukujLinie(int& pozycja, int x1, int przed, int grubosc, int x2, int po, int y);

}  // namespace drogowid
