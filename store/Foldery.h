#pragma once
// Folders and files of the suite on this platform, and the one place where a path text
// meets the file system.
//
// A path is a text like every other: Windows-1250 bytes, "/" as the separator, a folder
// with a trailing "/". DoSystemuPlikow turns it into the local path (the file system
// holds UTF-8 names), ZSystemuPlikow turns a local path back into a text.
//
// Where things live (DROGOWID_ROOT, when set, moves all of them under that folder):
//   configuration (registry files, the shared settings file, lock files of running
//   programs): $XDG_CONFIG_HOME/QPD/ (~/.config/QPD/), or <root>/config/QPD/
//   the suite's folder (the suite's "c:\qpd\"): ~/.local/share/QPD/, or <root>/data/QPD/
//   the program folder: the suite's folder + "Drogowid/"
//   the applications menu: $XDG_DATA_HOME/applications/, or <root>/data/applications/
//   documents and desktop: the XDG folders, or <root>/Dokumenty/ and <root>/Pulpit/

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace drogowid {

// Path text (Windows-1250) -> local path. Never fails.
std::filesystem::path DoSystemuPlikow(const std::string& sciezka);
// Local path -> path text; nothing-lost only when every character fits Windows-1250,
// otherwise the characters that do not fit become '?'.
std::string ZSystemuPlikow(const std::filesystem::path& sciezka);

// The folders, each with a trailing "/". The program folder and the configuration
// folder are created when missing.
std::string ProgramFolder();
// The program folder's own rows of the mileage allowance rates (vehicles/Kilometrowka.h);
// kept here so that the backups, below the vehicles, carry it too.
inline constexpr char kPlikStawekKilometrowki[] = "stawki_kilometrowki.csv";
std::string DataFolder();
std::string FolderPakietu();        // the suite's "c:\qpd\"
std::string FolderDokumentow();     // the user's documents
std::string FolderPulpitu();        // the user's desktop
std::string FolderMenuAplikacji();  // the user's applications menu (.desktop entries)
std::string FolderKonfiguracji();

// The rule of DataFolder on given folders: the documents folder when the program folder
// is the desktop folder or lies on read-only media, else the program folder.
std::string WybierzFolderDanych(const std::string& program, const std::string& pulpit,
                                const std::string& dokumenty, bool tylkoDoOdczytu);

// Parts of a path text: the folder with its trailing "/" (empty when none), the file name.
std::string FolderZeSciezki(const std::string& sciezka);
std::string NazwaZeSciezki(const std::string& sciezka);
// Appends "/" unless the text already ends with one (an empty text stays empty).
std::string ZUkosnikiem(const std::string& folder);

// Whole file as bytes; nothing when it cannot be read.
std::optional<std::string> CzytajPlikJesliJest(const std::string& sciezka);
// Writes through ZapiszPlikBezpiecznie (a temporary file beside the target, flushed and
// renamed over it); false on any failure, the old file then left whole.
bool ZapiszPlikAtomowo(const std::string& sciezka, const std::string& bajty);
// Copies a file through ZapiszPlikBezpiecznie (never in place), keeping its modification
// time as a Windows copy does. False on any failure.
bool KopiujPlikAtomowo(const std::string& zrodlo, const std::string& cel);

// Exclusive lock of a folder for a read-modify-write of a file in it, shared with the
// other programs of the suite; released by the destructor. Waits for the lock.
class BlokadaFolderu {
 public:
  explicit BlokadaFolderu(const std::string& folder);
  ~BlokadaFolderu();
  BlokadaFolderu(const BlokadaFolderu&) = delete;
  BlokadaFolderu& operator=(const BlokadaFolderu&) = delete;

 private:
  int fd_ = -1;
};

bool PlikIstnieje(const std::string& sciezka);    // exists and is not a folder
bool FolderIstnieje(const std::string& sciezka);  // exists and is a folder

// Size in bytes, -1 when the file does not exist.
int64_t FileSizeOf(const std::string& sciezka);
// Modification time (local day number), 0 when missing or unreadable.
double FileTimeOf(const std::string& sciezka);

// "%d B" up to 1024, then "%.2f kB", "%.2f MB", "%.2f GB" (decimal comma).
std::string SizeText(int64_t bajty);
// "%d bajtów", "%.1f kilobajtów", ... with `slownie`; "%d B", "%.1f kB", ... without.
std::string SizeWords(int64_t bajty, bool slownie);
// "plik %s\r\nzajmuje %s\r\nostatnio zapisany: %s"
std::string DescribeFile(const std::string& sciezka);

}  // namespace drogowid
