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

#include "base/Wyjatek.h"

namespace drogowid {

// Where written bytes go. Both operations throw Wyjatek on failure.
class Ujscie {
 public:
  virtual ~Ujscie() = default;
  virtual void Zapisz(const char* bajty, size_t n) = 0;
  // Flushes everything to the disk.
  virtual void Zakoncz() = 0;
};

// A failure of the file system itself (not of the bytes read).
class BladPliku : public Wyjatek {
 public:
  using Wyjatek::Wyjatek;
};

// Where read bytes come from.
class Zrodlo {
 public:
  virtual ~Zrodlo() = default;
  // How many bytes are still expected.
  virtual size_t Pozostalo() const = 0;
  // Up to n bytes; 0 at the end. Throws BladPliku.
  virtual size_t Czytaj(char* cel, size_t n) = 0;
};

// A file read from start to end; throws BladPliku when it cannot be opened.
class PlikDoOdczytu final : public Zrodlo {
 public:
  explicit PlikDoOdczytu(const std::filesystem::path& sciezka);
  ~PlikDoOdczytu() override;
  PlikDoOdczytu(const PlikDoOdczytu&) = delete;
  PlikDoOdczytu& operator=(const PlikDoOdczytu&) = delete;
  size_t Pozostalo() const override { return pozostalo_; }
  size_t Czytaj(char* cel, size_t n) override;
  // The open file (owned by this object).
  int Deskryptor() const { return fd_; }

 private:
  std::filesystem::path sciezka_;
  int fd_ = -1;
  size_t pozostalo_ = 0;
};

// A temporary file beside `cel`: written through Zapis(), it replaces `cel` only on
// Zatwierdz(); dropped without it, it is removed. Throws Wyjatek on failure, naming `cel`.
// The file is locked (flock) while it is open, so another copy can tell it is in use.
class PlikTymczasowy {
 public:
  explicit PlikTymczasowy(const std::filesystem::path& cel);
  ~PlikTymczasowy();
  PlikTymczasowy(const PlikTymczasowy&) = delete;
  PlikTymczasowy& operator=(const PlikTymczasowy&) = delete;

  Ujscie& Zapis() { return *ujscie_; }
  // Flushes the file to the disk and renames it over `cel`.
  void Zatwierdz();

 private:
  std::filesystem::path cel_;
  std::string sciezka_;
  int fd_ = -1;
  std::unique_ptr<Ujscie> ujscie_;
};

// The temporary file of "T.dat" is ".T.dat" + this mark + six random characters in the same
// folder; the mark tells this program's own leftovers from any other file.
inline constexpr char kZnacznikTymczasowego[] = ".drogowid~";
bool JestPlikiemTymczasowym(std::string_view nazwa);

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
