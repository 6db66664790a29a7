#pragma once
// Reading a whole file, and replacing a file safely: the bytes go to a temporary file in the same
// folder, which is flushed to disk and then renamed over the old file. A failure at any point
// leaves the old file whole.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace drogowid {

// Where written bytes go. Both operations throw Wyjatek on failure.
class Ujscie {
 public:
  virtual ~Ujscie() = default;
  virtual void Zapisz(const char* bajty, size_t n) = 0;
  // Flushes everything to the disk.
  virtual void Zakoncz() = 0;
};

// Writes the bytes over `cel` as described above; throws Wyjatek on failure.
void ZapiszPlikBezpiecznie(const std::filesystem::path& cel, std::string_view bajty);

// The whole file as bytes; throws Wyjatek (with the system's reason) when it cannot
// be read.
std::string CzytajCalyPlik(const std::filesystem::path& sciezka);

// Tests wrap the temporary file's sink (for example in one that fails after N bytes);
// an empty function removes the wrapper.
using OpakowanieUjscia = std::function<std::unique_ptr<Ujscie>(std::unique_ptr<Ujscie>)>;
void UstawOpakowanieUjscia(OpakowanieUjscia opakowanie);

}  // namespace drogowid
