"""What the reference-data converters share: reading a text file in UTF-8 or
Windows-1250, finding columns by name, and writing the program's tab-separated files."""

import csv
import io
import sys

# Characters the program's code page (Windows-1250) holds; anything else is replaced
# by its closest form so that the program can read every line.
_ZAMIANY = str.maketrans({"\u2013": "-", "\u2014": "-", "\u201e": '"', "\u201d": '"',
                          "\u2019": "'", "\u00a0": " "})


def czytaj_tekst(sciezka):
    dane = open(sciezka, "rb").read()
    if dane.startswith(b"\xef\xbb\xbf"):
        dane = dane[3:]
    try:
        return dane.decode("utf-8")
    except UnicodeDecodeError:
        return dane.decode("cp1250")


def wiersze(tekst, separator=None):
    """The records of a delimited text; the separator guessed from the first line."""
    pierwsza = tekst.split("\n", 1)[0]
    if separator is None:
        separator = max(("\t", ";", ","), key=pierwsza.count)
    return list(csv.reader(io.StringIO(tekst), delimiter=separator))


def do_cp1250(tekst):
    tekst = " ".join(tekst.translate(_ZAMIANY).split())
    return tekst.encode("cp1250", errors="replace").decode("cp1250")


def zapisz(sciezka, kolumny, rekordy):
    """Writes the program's format: UTF-8, a header line, TAB between fields."""
    with open(sciezka, "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(kolumny) + "\n")
        for r in rekordy:
            f.write("\t".join(do_cp1250(str(p)).replace("\t", " ") for p in r) + "\n")
    print(f"{sciezka}: {len(rekordy)} wierszy", file=sys.stderr)


def numer_rozliczeniowy_poprawny(numer):
    """The settlement number's check digit (weights 7, 1, 3, 9, 7, 11, 3)."""
    if len(numer) != 8 or not numer.isdigit():
        return False
    wagi = (7, 1, 3, 9, 7, 11, 3)
    return sum(w * int(c) for w, c in zip(wagi, numer)) % 10 == int(numer[7])
