#!/usr/bin/env python3
"""Builds kody_pocztowe.tsv (columns: kod, miejscowosc; sorted by code, one line per
pair) from any table of addresses that holds a postal code and a town, such as the
address points of the national register of boundaries (PRG, published by GUGiK) or an
OpenStreetMap extract (addr:postcode, addr:city).

  kody_pocztowe.py ADRESY.csv [ADRESY2.csv ...] [-o kody_pocztowe.tsv]
        [--kolumna-kodu NAZWA] [--kolumna-miejscowosci NAZWA]

The first line of each file names its columns; by default the code is the first column
whose name holds "kod" or "postcode" and the town the first whose name holds
"miejscowo", "city" or "place". Codes not of the form 00-000 are skipped.
"""

import argparse
import re
import sys

from wspolne import czytaj_tekst, wiersze, zapisz

KOD = re.compile(r"^\d{2}-\d{3}$")


def znajdz(naglowek, podana, wzorce):
    male = [n.strip().lower() for n in naglowek]
    if podana:
        return male.index(podana.lower())
    for i, n in enumerate(male):
        if any(w in n for w in wzorce):
            return i
    raise SystemExit(f"Brak kolumny ({'/'.join(wzorce)}) w nagłówku: {naglowek}")


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    a.add_argument("pliki", nargs="+")
    a.add_argument("-o", "--wynik", default="kody_pocztowe.tsv")
    a.add_argument("--kolumna-kodu")
    a.add_argument("--kolumna-miejscowosci")
    arg = a.parse_args()

    pary = set()
    for plik in arg.pliki:
        w = wiersze(czytaj_tekst(plik))
        if not w:
            continue
        k = znajdz(w[0], arg.kolumna_kodu, ("kod", "postcode"))
        m = znajdz(w[0], arg.kolumna_miejscowosci, ("miejscowo", "city", "place"))
        for pola in w[1:]:
            if len(pola) <= max(k, m):
                continue
            kod, miasto = pola[k].strip(), " ".join(pola[m].split())
            if KOD.match(kod) and miasto:
                pary.add((kod, miasto))
    if not pary:
        sys.exit("Nie znalazłem żadnej pary kod - miejscowość.")
    # The program looks up a missing code by the nearest smaller one: sorted by code.
    zapisz(arg.wynik, ("kod", "miejscowosc"), sorted(pary))


if __name__ == "__main__":
    main()
