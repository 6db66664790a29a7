#pragma once
// Text files that other programs open (exports of lists, tables and the loan calculator):
// UTF-8 by default, a CSV file with a byte-order mark so that spreadsheets detect it;
// Windows-1250 as a choice for the old suite's readers. The user picks the format in the
// save dialog, one filter a format, and the file's extension follows the format.

#include <optional>
#include <string>
#include <vector>

#include "base/Interakcja.h"

namespace drogowid {

enum class KodowanieEksportu { Utf8, Windows1250 };

struct FormatEksportu {
  std::string opis;          // the filter's caption, Windows-1250
  std::string rozszerzenie;  // "txt", "csv"...; empty: any name (all files)
  KodowanieEksportu kodowanie = KodowanieEksportu::Utf8;
  bool bom = false;  // a UTF-8 byte-order mark first
};

// The usual pair of a text export: UTF-8, then Windows-1250 for the old suite's readers.
std::vector<FormatEksportu> FormatyTekstowe(const std::string& opis,
                                            const std::string& rozszerzenie, bool bom = false);
// "Wszystkie pliki|*.*" in UTF-8.
FormatEksportu WszystkiePliki(bool bom = false);

// The bytes of a Windows-1250 text in the format's encoding.
std::string BajtyEksportu(const std::string& cp1250, const FormatEksportu& format);

// The file name with the extension `rozszerzenie` (without the dot): added when the name
// has none or another program's (txt, csv, htm, html, doc, xls, rtf, pdf, odt, ods),
// which it replaces; kept when it is the same in any letter case. Other dots stay (a
// name such as "raport 12.2025" gets ".txt" after them).
std::string ZRozszerzeniem(const std::string& plik, const std::string& rozszerzenie);

struct WybranyEksport {
  std::string plik;  // local path, with its extension
  FormatEksportu format;
};
// The save dialog of `zadanie` with one filter per format (the first offered first);
// nothing when cancelled. When the extension changed the name and that file exists, the
// user is asked before it is replaced.
// With `nazwaWybiera` a name typed with the extension of one of the formats chooses that
// format (the chosen filter first, when it has that extension too).
std::optional<WybranyEksport> WybierzPlikEksportu(ZadaniePliku zadanie,
                                                  const std::vector<FormatEksportu>& formaty,
                                                  bool nazwaWybiera = false);

}  // namespace drogowid
