#pragma once
// The headless printout: `drogowid --pdf WYJSCIE.pdf --wykaz samochody|przejazdy|koszty
// [--samochod NUMER_REJ] [--okres RRRR|RRRRMM] [--nazwa TEKST] [--podatkowe]` or
// `--harmonogram kredytu|amortyzacji --samochod NUMER_REJ` prints that list or schedule
// exactly as its window's "Drukuj" would into a PDF file (also `--wykaz podatki
// [--samochod NUMER_REJ] --okres RRRR` and `--wykaz vat26 --samochod NUMER_REJ`), shows no window
// and needs no display. Exit 0, or a message on stderr and exit 1 (2 for a wrong command line).

namespace drogowid {

bool JestWydrukBezOkien(int argc, char** argv);
// Its usage lines ("użycie: drogowid --pdf ...", UTF-8, one a line).
const char* SkladniaWydrukuBezOkien();
// Creates its own application object (offscreen); call instead of starting the program.
int WydrukBezOkien(int argc, char** argv);

}  // namespace drogowid
