#pragma once
// Reading ZIP archives that come from outside (invoices downloaded as one archive):
// members are read into memory only, never written out, and every member is bounded in
// size, so a damaged or hostile archive ends in a message, never in a flood of memory.

#include <cstddef>
#include <string>
#include <vector>

namespace drogowid {

struct LimityZip {
  size_t maksCzlonka = 10u << 20;  // bytes of one member, unpacked
  size_t maksRazem = 256u << 20;   // bytes of all members read
  size_t maksCzlonkow = 10000;     // members looked at
};

struct CzlonekZip {
  std::string nazwa;  // Windows-1250, as stored in the archive
  std::string bajty;  // the member's content when `blad` is empty
  std::string blad;   // why it was not read (Windows-1250)
};

// Whether a member path (folders allowed) stays inside the folder it would be unpacked
// to: relative, no
// ".." part, no drive letter, no control characters.
bool BezpiecznaSciezkaCzlonkaZip(const std::string& nazwa);

// The members whose names end with `rozszerzenie` (ignoring letter case; empty: all),
// folders skipped, in archive order. Raises Wyjatek when the archive cannot be opened.
std::vector<CzlonekZip> CzytajZip(const std::string& sciezka, const std::string& rozszerzenie,
                                  const LimityZip& limity = {});

}  // namespace drogowid
