#pragma once
// The reference data that comes with the program: postal codes with their towns, the
// banks' settlement numbers and the tax offices, as tab-separated UTF-8 files converted
// from the official lists by scripts/dane_referencyjne/. A base whose data file is
// missing is filled from its file on first use (in memory only; the tax office editor's
// save then writes the data file, which wins from then on).
//
// Files and their columns (a header line names them, in any order; others are skipped):
//   "kody_pocztowe.tsv"        kod, miejscowosc
//   "numery_rozliczeniowe.tsv" numer, nazwa
//   "urzedy_skarbowe.tsv"      kod_urzedu, nazwa, adres, kod, miejscowosc, konto,
//                              prefiksy_nip (space-separated), wojewodztwo
// Looked for in the program folder first, then in the installed data folder
// (<executable>/../share/drogowid/).

#include <string>
#include <vector>

#include "store/QpdList.h"

namespace drogowid {

// The folders searched, in order (path texts with a trailing "/").
std::vector<std::string> FolderyDanychReferencyjnych();
// The file of a reference table kind (9/41, 42, 25), empty when none is found.
std::string PlikReferencyjny(int rodzaj);

// Fills `lista` of kind `rodzaj` from its reference file when the list has no data file
// of its own and is empty; tried once a run. Returns the number of entries added.
int UzupelnijZPlikuReferencyjnego(tQpdList& lista, int rodzaj);
// Forgets which tables were tried (tests).
void ZapomnijPlikiReferencyjne();

// The records of a reference file's bytes (tests and the loader): for each data line,
// the fields named by `kolumny`, empty where the header lacks a column. A file without
// the first column in its header gives nothing.
std::vector<std::vector<std::string>> WierszeReferencyjne(const std::string& bajty,
                                                          const std::vector<std::string>& kolumny);

}  // namespace drogowid
