#!/usr/bin/env python3
"""Builds urzedy_skarbowe.tsv for the program's tax office base from the Ministry of
Finance's list of tax office codes (the XSD schema of the codes, "KodyUrzedowSkarbowych",
published in the central repository of electronic document forms, crd.gov.pl) and,
optionally, a table of the offices' addresses and accounts.

  urzedy_skarbowe.py KodyUrzedowSkarbowych.xsd [--dane URZEDY.csv]
        [-o urzedy_skarbowe.tsv]

The schema gives each office's 4-digit code and name. The --dane table (UTF-8 or
Windows-1250, ";" or TAB, a header line) adds, by the column kod_urzedu, any of: adres,
kod, miejscowosc, konto, prefiksy_nip (3-digit NIP prefixes separated by spaces),
wojewodztwo. Written columns: kod_urzedu, nazwa, adres, kod, miejscowosc, konto,
prefiksy_nip, wojewodztwo.
"""

import argparse
import sys
import xml.etree.ElementTree as ET

from wspolne import czytaj_tekst, wiersze, zapisz

XS = "{http://www.w3.org/2001/XMLSchema}"
KOLUMNY = ("kod_urzedu", "nazwa", "adres", "kod", "miejscowosc", "konto", "prefiksy_nip",
           "wojewodztwo")


def nazwa_urzedu(tekst):
    """"URZĄD SKARBOWY W BOLESŁAWCU" -> "Urząd Skarbowy w Bolesławcu"."""
    slowa = []
    for s in " ".join(tekst.split()).split(" "):
        male = s.lower()
        slowa.append(male if male in ("w", "we", "na", "i", "-") else
                     "-".join(c[:1].upper() + c[1:] for c in male.split("-")))
    return " ".join(slowa)


def urzedy_ze_schematu(sciezka):
    urzedy = {}
    for e in ET.parse(sciezka).iter(XS + "enumeration"):
        kod = e.get("value", "").strip()
        opis = e.find(f"{XS}annotation/{XS}documentation")
        if kod.isdigit() and opis is not None and opis.text:
            urzedy[kod] = {"kod_urzedu": kod, "nazwa": nazwa_urzedu(opis.text)}
    return urzedy


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    a.add_argument("schemat")
    a.add_argument("--dane")
    a.add_argument("-o", "--wynik", default="urzedy_skarbowe.tsv")
    arg = a.parse_args()

    urzedy = urzedy_ze_schematu(arg.schemat)
    if not urzedy:
        sys.exit("Schemat nie zawiera kodów urzędów (xsd:enumeration z opisem).")
    if arg.dane:
        w = wiersze(czytaj_tekst(arg.dane))
        naglowek = [n.strip().lower() for n in w[0]]
        if "kod_urzedu" not in naglowek:
            sys.exit("Plik --dane nie ma kolumny kod_urzedu.")
        for pola in w[1:]:
            rekord = dict(zip(naglowek, (p.strip() for p in pola)))
            kod = rekord.get("kod_urzedu", "")
            if kod in urzedy:
                urzedy[kod].update({k: v for k, v in rekord.items() if k in KOLUMNY and v})
    zapisz(arg.wynik, KOLUMNY,
           [[u.get(k, "") for k in KOLUMNY] for _, u in sorted(urzedy.items())])


if __name__ == "__main__":
    main()
