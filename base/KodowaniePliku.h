#pragma once
// How the bytes of a text file from outside (an import) are written. A file with the UTF-8
// mark, or valid UTF-8 throughout, is UTF-8. One that is not is Windows-1250 only when it
// looks like it: no byte that code page leaves unassigned, and fewer UTF-8 sequences than
// stray bytes (a UTF-8 file with one bad byte is no Windows-1250 file, and read as one it
// would turn every Polish letter into two wrong ones). Otherwise the first byte that is
// neither is given, for the message to name its line.

#include <cstddef>
#include <optional>
#include <string_view>

namespace drogowid {

struct KodowaniePliku {
  bool utf8 = false;              // else Windows-1250
  bool nieAscii = false;          // any byte above 127
  std::optional<size_t> zlyBajt;  // the offset of a byte that is neither: refuse the file
};

// `bajty` without the mark; `znacznik`: the file began with it.
KodowaniePliku ZgadnijKodowaniePliku(std::string_view bajty, bool znacznik);
// The line (from 1) of the byte at `poz`.
int LiniaBajtu(std::string_view bajty, size_t poz);

}  // namespace drogowid
