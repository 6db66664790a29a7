#!/usr/bin/env python3
"""Converts the National Bank of Poland's list of settlement numbers ("Wykaz numerów
rozliczeniowych", the text file of the EWIB service) into numery_rozliczeniowe.tsv
(columns: numer, nazwa) that the program reads for its bank lookup.

  numery_rozliczeniowe.py WYKAZ.txt [-o numery_rozliczeniowe.tsv]
        [--kolumna-numeru N] [--kolumny-nazwy N,M,...]

The file is tab-separated (UTF-8 or Windows-1250). Columns are counted from 1; by
default the settlement number is the first field in a line that is an 8-digit number
with a valid check digit, and the name is made of the fields given by
--kolumny-nazwy (default: 2, the bank's name). Lines without a valid number (headers,
notes) are skipped; a number listed twice keeps its first name.
"""

import argparse
import sys

from wspolne import czytaj_tekst, numer_rozliczeniowy_poprawny, wiersze, zapisz


def numer_w_wierszu(pola, kolumna):
    if kolumna:
        p = pola[kolumna - 1].strip() if len(pola) >= kolumna else ""
        p = p.split(",")[0].replace(" ", "")
        return p if numer_rozliczeniowy_poprawny(p) else None
    for p in pola:
        p = p.strip().split(",")[0].replace(" ", "")
        if numer_rozliczeniowy_poprawny(p):
            return p
    return None


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    a.add_argument("wykaz")
    a.add_argument("-o", "--wynik", default="numery_rozliczeniowe.tsv")
    a.add_argument("--kolumna-numeru", type=int, default=0)
    a.add_argument("--kolumny-nazwy", default="2")
    a.add_argument("--separator", default=None)
    arg = a.parse_args()
    kolumny = [int(k) for k in arg.kolumny_nazwy.split(",") if k]

    rekordy, widziane = [], set()
    for pola in wiersze(czytaj_tekst(arg.wykaz), arg.separator):
        numer = numer_w_wierszu(pola, arg.kolumna_numeru)
        if not numer or numer in widziane:
            continue
        nazwa = " ".join(pola[k - 1].strip() for k in kolumny if k <= len(pola))
        if not nazwa.strip():
            continue
        widziane.add(numer)
        rekordy.append((numer, nazwa))
    if not rekordy:
        sys.exit("Nie znalazłem żadnego numeru rozliczeniowego: sprawdź plik i kolumny.")
    rekordy.sort()
    zapisz(arg.wynik, ("numer", "nazwa"), rekordy)


if __name__ == "__main__":
    main()
