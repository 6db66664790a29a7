#pragma once
// Page geometry of a print job: the printer's metrics, the margins raised from the
// settings, and the text area where the layouts write. All in device pixels, the
// origin at the top-left corner of the printable area.

namespace drogowid {

struct MetrykiDrukarki {
  int ppiX = 96, ppiY = 96;
  int offsetX = 0, offsetY = 0;        // printable area from the sheet's corner
  int fizycznaX = 0, fizycznaY = 0;    // the sheet
  int drukowanaX = 0, drukowanaY = 0;  // the printable area
};

struct Prostokat {
  int lewo = 0, gora = 0, prawo = 0, dol = 0;
  int Szerokosc() const { return prawo - lewo; }
  int Wysokosc() const { return dol - gora; }
  bool operator==(const Prostokat&) const = default;
};

// Whole millimetres, as the settings hold them.
struct Marginesy {
  int gora = 25, dol = 15, lewo = 25, prawo = 15;
};

enum class RodzajMarginesow {
  Zwykle,      // a plain report: at least half an inch
  Ustawienia,  // the general margins of the settings
  Faktura,     // the invoice margins of the settings
};

struct Geometria {
  MetrykiDrukarki metryki;
  Prostokat niedrukowalne;  // the four strips the printer cannot reach
  Prostokat marginesy;      // from the sheet's edges
  Prostokat obszar;         // the text area, canvas coordinates
  int srodekX = 0, srodekY = 0, szerokosc = 0, wysokosc = 0;
  Prostokat strona;  // the whole sheet, canvas coordinates
};

// Tenths of a millimetre into device pixels.
int MmNaPiksele(double dziesiateMm, int ppi);

Geometria ObliczGeometrie(const MetrykiDrukarki& m, RodzajMarginesow rodzaj,
                          const Marginesy& ustawienia, bool ignorujUstawienia, bool biurowy);

// The preview's scale, 96 / pixels per inch kept to four decimals.
double SkalaPodgladu(int ppi);
// The printer's metrics as the preview sees them: every distance scaled and rounded,
// 96 pixels per inch.
MetrykiDrukarki MetrykiPodgladu(const MetrykiDrukarki& m);

}  // namespace drogowid
