#pragma once
// Large backups, restoring from an archive, and the maintenance logs.
//
// A large backup is a cabinet archive "qpdKopiaZapasowa_yyyymmdd_hhnnss.qpd" in the
// backup folder holding every data file of the suite, the shared settings file and the
// NIP exceptions file. A restore writes each file to a temporary file renamed into
// place; a member whose name is not a bare file name is never offered.

#include <functional>
#include <string>
#include <vector>

namespace drogowid {

// The option "Ścieżka kopii zapasowych" when that folder exists, else the folder
// kFolderKopii in the documents folder (created; away from the data folder), else the
// program folder; with a trailing "/". Also written to "QPD"/"Ścieżka kopii zapasowych".
inline constexpr char kFolderKopii[] = "Drogowid - kopie";
std::string BackupFolder();

// "qpdKopiaZapasowa_yyyymmdd_hhnnss.qpd" in `folder`; while a file of that name exists,
// a random number 0..99 is appended to the whole name.
std::string NazwaDuzejKopii(const std::string& folder, double teraz);

// The large backup; true when the archive was created. Never throws.
bool MakeLargeBackup(bool zDanymi, const std::string& dodatkowyPlik, bool pytaj, bool raport,
                     bool zLeniwymi);
// Why the last MakeLargeBackup failed (the system's reason and the file), empty after success.
std::string& PowodBleduKopii();
// The archive the last successful MakeLargeBackup of this run created.
const std::string& OstatniaDuzaKopia();

// The file names LogEvent and the large backup write to.
std::string PlikDziennikaZdarzen();  // the executable's name + ".log" in the program folder
std::string PlikRaportuKopii();      // "raport.txt" in the program folder
// "dd-mm-yyyy hh:mm:ss - " + text to the log file and, with CR LF, to the report below.
void LogEvent(const std::string& tekst);
// The in-memory report of this run.
std::string& RaportZdarzen();

// Extracts one member to `target` (asking before replacing an existing file).
bool ExtractOneFile(const std::string& archiwum, const std::string& nazwa, const std::string& cel);

// One line of the restore window.
struct PlikDoOdtworzenia {
  std::string nazwa;  // the member's name
  std::string cel;    // where it goes back; empty when unknown
  std::string tekst;  // the mark-up line with "<z>name|target</z>" and the link
  int typ = -1;       // the table kind the target holds; -1 for the settings files
  std::string opis;   // what the file holds, in words a user knows
};

// Restores one member of a backup into `cel` without asking anything: a table (typ >= 0)
// only from a member that reads whole as that table, under the table's save lock, the
// current file replaced whole or left as it was. With `naProbe` only checks. Returns
// empty when restored (or restorable), else the reason.
// Where a member of a backup goes back (the table of that file name, or one of the
// settings files), empty when unknown; `opis` what it holds, `typ` its table kind or -1.
std::string CelPlikuKopii(const std::string& nazwa, std::string& opis, int& typ);

std::string OdtworzPlikKopii(const std::string& archiwum, const std::string& nazwa,
                             const std::string& cel, int typ, bool naProbe);

// The logic of the restore window (TeQpdCabRozpakuj).
class OdtwarzanieZArchiwum {
 public:
  // Reads the archive's directory; "Plik nie istnieje!" for a missing archive. Members
  // with a folder part or another unsafe name are left out (see Pominiete).
  explicit OdtwarzanieZArchiwum(const std::string& archiwum);

  const std::string& Archiwum() const { return archiwum_; }
  const std::vector<PlikDoOdtworzenia>& Pliki() const { return pliki_; }
  // The names that were refused, with the message that the window shows once.
  const std::vector<std::string>& Pominiete() const { return pominiete_; }
  std::string KomunikatPominietych() const;

  // The lines ticked when the window opens: every table.
  std::vector<int> DomyslnieZaznaczone() const;
  // "Odtwórz zaznaczone pliki" with the ticked lines (indices into Pliki): one question,
  // then every file it can; a file refused keeps its current content and is named. When
  // at least one file was restored, ends the process through the installed ending.
  void OdtworzZaznaczone(const std::vector<int>& zaznaczone);
  // A line's link ("name|target"): restores that file alone; true when it was restored.
  bool OdtworzZLinku(const std::string& link);
  // A file was restored through a link.
  bool Odtworzono() const { return odtworzono_; }

 private:
  // Empty when restored, else the reason.
  std::string Odtworz(const std::string& nazwa, const std::string& cel);
  const PlikDoOdtworzenia* Znajdz(const std::string& nazwa, const std::string& cel) const;

  std::string archiwum_;
  std::vector<std::string> nazwyWArchiwum_;
  std::vector<PlikDoOdtworzenia> pliki_;
  std::vector<std::string> pominiete_;
  bool odtworzono_ = false;
};

// The restore window; true when something was restored. The window installs it.
bool RestoreFromArchive(const std::string& archiwum);
void UstawOknoOdtwarzania(std::function<bool(const std::string& archiwum)> okno);

// Ends the process at once, without saving anything (after a restore). The program
// installs its own (releasing its marks); the default ends the process.
void ZakonczProces();
void UstawZakonczenieProcesu(std::function<void()> zakoncz);
// Ends the program normally (closing its main window). The program installs it.
void ZakonczProgram();
void UstawZakonczenieProgramu(std::function<void()> zakoncz);

// The restore tab of the options window: the backups in the backup folder as mark-up
// entries, and restoring from one of them.
std::vector<std::string> KopieDoOdtworzenia();
std::string NaglowekKopiiDoOdtworzenia();
void OdtworzZKopii(const std::string& archiwum, bool najpierwKopia);

}  // namespace drogowid
