#pragma once
// Reading a file that comes from outside (an import, a rules file the user placed): only
// a regular file of bounded size, so a device, a FIFO or a huge file ends in a message.

#include <cstddef>
#include <filesystem>
#include <string>

namespace drogowid {

// The whole file as bytes: only a regular file (a symbolic link to one counts; no device,
// FIFO or folder, never waiting for a writer) of at most `maks` bytes, else BladPliku
// (store/ZapisPliku.h) with a Polish message naming it.
std::string CzytajZwyklyPlik(const std::filesystem::path& sciezka, size_t maks);

}  // namespace drogowid
