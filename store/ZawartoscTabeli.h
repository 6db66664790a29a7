#pragma once
// What a table's data file must hold, and reading a data file as one list body without
// the program's rescue steps. Used before a file from outside (a restored member) takes a
// table's place, and by the command line to refuse a file of another table.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/QpdList.h"

namespace drogowid {

// A data file read as one list body. A generic (sorted) list is told from a plain one by
// the one byte of its sort flag left after the entries. Throws Wyjatek when the file
// cannot be read or its bytes do not make a list.
struct WczytanaLista {
  std::unique_ptr<tQpdList> lista;
  size_t nadmiar = 0;  // bytes after the list body
};
// `scisle`: a value cut short by the end of the file is an error (see tQpdStream).
WczytanaLista WczytajPlikListy(const std::filesystem::path& plik, bool scisle = false);

// The record classes (their numbers) a table kind holds, registered by the part that owns
// the kind. A kind without them accepts any registered class.
void UstawKlasyTabeli(int typ, std::vector<int> numeryKlas);
const std::vector<int>* KlasyTabeli(int typ);

// Why the list cannot be a table of this kind (an entry of another class, named), or
// empty when it can.
std::string NiezgodnoscZTabela(int typ, tQpdList& lista);

// Judges a file by its structure, never by writing it back (reading fills defaults, so a
// valid file of the suite or of an older version may be written otherwise): read strictly
// and completely as a table of this kind, one list body, every count and length within
// the bytes, nothing after it, every entry of a class the kind holds. Throws Wyjatek
// beginning with `opis` (by default "Plik " and the path) and giving the reason.
void SprawdzPlikTabeli(int typ, const std::filesystem::path& plik, const std::string& opis = {});

}  // namespace drogowid
