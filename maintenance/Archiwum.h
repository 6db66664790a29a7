#pragma once
// Cabinet archives (MSZIP) of data files: large backups and data sets. Every member is
// stored under its bare file name, so the archives open in any cabinet tool. Names are
// Windows-1250 path texts (store/Foldery.h); members are stored with UTF-8 names.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace drogowid {

struct CzlonekArchiwum {
  std::string nazwa;    // as stored, Windows-1250
  int64_t rozmiar = 0;  // bytes, uncompressed
  double data = 0;      // local day number of the stored file date; 0 when unknown
};

// A member name that stays in the folder it is extracted to: not empty, no folder part
// ("/" or "\"), not "." or "..", no drive.
bool BezpiecznaNazwaCzlonka(const std::string& nazwa);

// The members in archive order. Throws Wyjatek when the file is no readable cabinet.
std::vector<CzlonekArchiwum> SpisArchiwum(const std::string& archiwum);

// Writes a new archive of the given files (each under its file name) through the safe
// writer: the old archive stays whole until the new one is complete. `postep` gets
// (files done, files) while the members are packed. Throws Wyjatek on failure.
void UtworzArchiwum(const std::string& archiwum, const std::vector<std::string>& pliki,
                    const std::function<void(int, int)>& postep = {});

// Extracts the member `nazwa` (a bare name, compared ignoring letter case) to a private
// folder beside `cel` (in the temporary folder when none can be made there), hands it to `sprawdz`
// (which throws to refuse it), then copies it to `cel` through the safe writer, so an interrupted
// extraction leaves `cel` whole, old or new. A member whose stated size exceeds LimitCzlonka of the
// archive's size, or that extracts to another size than it states, is refused. False when the
// archive holds no such member; throws Wyjatek on failure. An empty `cel` only checks the member.
bool WypakujCzlonek(const std::string& archiwum, const std::string& nazwa, const std::string& cel,
                    const std::function<void(const std::filesystem::path&)>& sprawdz = {});
// The largest size a member of an archive of this size may state.
inline constexpr int64_t kNajwiekszaKompresja = 200;
int64_t LimitCzlonka(int64_t rozmiarArchiwum);
// Extraction folders are "drogowid-cab-" + six characters, beside the file restored or in
// the temporary folder.
inline constexpr char kPrefiksFolderuRoboczego[] = "drogowid-cab-";

// Refuses an unsafe member name with a message naming it.
void SprawdzNazweCzlonka(const std::string& nazwa);

}  // namespace drogowid
