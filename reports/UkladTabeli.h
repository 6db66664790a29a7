#pragma once
// The pure arithmetic of the table printer: cells of a row, column widths against the
// body width, and which lines a cell draws.

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drogowid {

inline constexpr int NajwiecejKolumn = 256;

// The largest number of "|" in a row plus one (0 for no rows).
int LiczbaKolumnTabeli(const std::vector<std::string>& wiersze);
// Cell j of a row; empty past its last "|".
std::vector<std::string_view> KomorkiWiersza(std::string_view wiersz, int kolumny);

// Raised when the table has more columns than the printer can lay out.
std::string KomunikatZaDuzoKolumn(int kolumny);
// The table printer's refusal of a table wider than the page.
std::string KomunikatZaSzerokiejTabeli();

// Column widths against the body width `w`: natural widths first (a per-cent column
// takes its share of `w`); a table narrower than the body gives the rest to the stretch
// column. A wider one is narrowed without breaking words: the stretch column gives up
// what it can down to its minimum (its widest word), then the other columns that are
// not fixed, in proportion to what each can give. Only when every column is at its
// minimum are the columns outside the fixed ones scaled down, breaking words. Nothing
// when the table cannot fit. `procenty` and `minimalne` may be shorter than the widths;
// a per cent of 0 or less keeps the natural width, a missing minimum is 0.
std::optional<std::vector<int>> SzerokosciKolumn(std::vector<int> naturalne,
                                                 const std::vector<int>& procenty, int w,
                                                 int rozciagana,
                                                 const std::bitset<NajwiecejKolumn>& stale,
                                                 std::vector<int> minimalne = {});

// A gap between cells: `odstep` added to the natural width and the minimum of every
// column but the stretch one and the per-cent ones, only when the page pays for it: the
// table then still fits the body `w` with the stretch column no narrower than its
// minimum (its widest word) and no other column narrowed. Returns what each column got
// (all 0, nothing changed, when there is no room for it).
std::vector<int> DodajOdstepyKolumn(std::vector<int>& naturalne, std::vector<int>& minimalne,
                                    const std::vector<int>& procenty, int w, int rozciagana,
                                    int odstep);

struct LinieTabeli {
  bool pionoweWewnetrzne = true;
  bool pionoweZewnetrzne = true;
  bool poziomeWewnetrzne = true;
  bool dolnaZewnetrzna = true;
};

struct LinieKomorki {
  bool lewa = false, prawa = false, gorna = false, dolna = false;
};

// The cell in column j of n and row i of m; `maLinie` is false for the cells without lines.
LinieKomorki LinieKomorkiTabeli(int j, int i, int n, int m, bool maLinie, const LinieTabeli& l);

}  // namespace drogowid
