#pragma once
// The automatic update's decisions, without the network: reading the update list
// "a.qpd" (a profile file), the mirror servers, the addresses to download from, the
// state marks of the offered files, the checks of a downloaded file and installing it.
//
// Safe forms: a file name from the list must be a bare file name of the program's own
// (no data, settings, rules or reference file), or its line is ignored; a download is
// bounded by the setting whatever the server announces, and reaches its name only when
// complete, as long as announced and, when the list gives its SHA-256 (an optional fifth
// field), with that checksum; an executable is only ever started when its SHA-256 was
// given and matched. With a public key set, the list is signed: every file needs its
// SHA-256, and the list its date, never older than the list last installed.

#include <glib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace drogowid {

struct PlikAktualizacji {
  std::string nazwa;    // local file name (bare)
  std::string uwaga;    // short note, shown in parentheses
  std::string opis;     // description
  std::string sciezka;  // path on the server
  std::string sha256;   // lower-case hex; empty when the list gives none
};

struct ListaAktualizacji {
  std::string informacja;  // normalised information text
  std::string dataListy;   // after "<info>"; "brak" when none
  // (key, host) of every mirror whose host holds ".pl".
  std::vector<std::pair<std::string, std::string>> serwery;
  std::vector<PlikAktualizacji> pliki;
  bool sekcjaProduktu = false;  // the product's section has at least one line
};

// Three blanks become two, then two blanks a line break, then doubled line breaks single.
std::string NormalizujInformacje(std::string tekst);
// May an update write this file of the program folder? Never a data table, a settings,
// log or list file, a backup or data set, nor a hidden file: the update replaces only
// the program's own files.
bool PlikProgramuDoAktualizacji(const std::string& nazwa);

// Reads the saved list (a path text) for the product. Lines naming a file the update
// may not write are not offered.
ListaAktualizacji CzytajListeAktualizacji(const std::string& plik, const std::string& produkt);
// The date of the list after "<info>" ("2024-05-12", "12.05.2024" or "12 maja 2024");
// 0 when it gives none.
double DataListyAktualizacji(const std::string& tekst);
// With a public key set, a list must give its date, not older than the date of the list
// last installed from (ZapiszDateListy); else Wyjatek with the reason.
void SprawdzDateListy(const ListaAktualizacji& lista, const std::string& produkt);
void ZapiszDateListy(const ListaAktualizacji& lista, const std::string& produkt);
// One line of the product's section; false when the line offers no file (with a public
// key set, also a line without its SHA-256).
bool CzytajLiniePliku(const std::string& linia, PlikAktualizacji& plik);

// The settings of the update (section "Automatyczna aktualizacja"): the maker's default
// update server (an address with its scheme, no trailing "/") and the news page.
std::string SerwerAktualizacji();
std::string StronaNowosci();

// The server combo: the fixed first entry and one entry per mirror.
std::string PierwszyWpisSerwera();
std::vector<std::string> WpisySerwerow(const ListaAktualizacji& lista);
// The host between "<z>" and "</z>" of an entry; empty for the fixed entry.
std::string HostZWpisu(const std::string& wpis);
// The address of a file: the mirror's when it is one with ".pl", else the default server's.
std::string AdresPliku(const std::string& hostLustra, const std::string& sciezka);
std::string AdresListy();  // the default server + "/a.qpd"

// The date of the last update (day number; 0: never), in the product's settings section.
double OstatniaAktualizacja(const std::string& produkt);
void ZapiszOstatniaAktualizacje(const std::string& produkt, double dzien);
std::string TekstOstatniejAktualizacji(const std::string& produkt);

// "<b><u>NOWE!</u></b>" when the remote date's day is later than the last update, else
// "(już było ściągnięte)"; then "<br>" and the date. Empty for no date.
std::string ZnacznikStanu(double dataZdalna, double ostatnia);
// The check list item of a file.
std::string TekstPozycji(const std::string& znacznik, const PlikAktualizacji& plik);

// "%.3f kB z %.3f kB", a line break, "%s z %s" (elapsed and estimated total).
std::string TekstPostepu(int64_t odebrano, int64_t oczekiwano, double uplynelo);

// Lower-case hex SHA-256 of the bytes.
std::string Sha256(const std::string& bajty);
// Throws the Part's message for an empty or short download and a clear one for a
// checksum that differs. `oczekiwano` < 0: length unknown.
void SprawdzPobrany(const PlikAktualizacji& plik, const std::string& bajty, int64_t oczekiwano);
void SprawdzPobrany(const PlikAktualizacji& plik, int64_t rozmiar, const std::string& sha256,
                    int64_t oczekiwano);
// Copies an existing target to "Kopia " + its name, then writes the bytes over the target
// (safely). Returns the confirmation text; throws when the copy or the write failed.
std::string ZainstalujPobrany(const std::string& folder, const PlikAktualizacji& plik,
                              const std::string& bajty);

// The most bytes a download may bring: the setting "Największy plik (MB)" (default
// 200 MB), or its announced length when that is less. PobieranyPlik refuses at once a
// file announced larger than the setting.
int64_t LimitPobierania(int64_t oczekiwano);
// The most bytes of the update list and its signature (1 MB).
inline constexpr int64_t kLimitListy = 1 << 20;

// A download on its way to a file of the program folder: the bytes go to a temporary file
// beside the target as they arrive (never held whole in memory), the SHA-256 is counted
// on the way, and a byte past the bound is refused. The target is replaced only by
// Zainstaluj, after the checks; dropped before it, nothing was written.
class PobieranyPlik {
 public:
  PobieranyPlik(const std::string& folder, const PlikAktualizacji& plik, int64_t oczekiwano);
  ~PobieranyPlik();
  PobieranyPlik(const PobieranyPlik&) = delete;
  PobieranyPlik& operator=(const PobieranyPlik&) = delete;
  // Throws when the bytes pass the bound.
  void Dopisz(const char* bajty, size_t n);
  int64_t Odebrano() const { return odebrano_; }
  // The checks of SprawdzPobrany, then a copy of the old file as "Kopia " + its name, then
  // the new file in place. Returns the confirmation text.
  std::string Zainstaluj();

 private:
  std::string folder_;
  PlikAktualizacji plik_;
  int64_t oczekiwano_;
  int64_t limit_;
  int64_t odebrano_ = 0;
  GChecksum* suma_;
  struct Tymczasowy;
  std::unique_ptr<Tymczasowy> tymczasowy_;
};

// The update list's detached Ed25519 signature ("a.qpd.sig" beside it on the server), checked
// against the public key of the setting "Klucz publiczny" (32 bytes in hex or base64).
// Without a key the check is off.
std::string KluczPublicznyListy();
std::string AdresPodpisuListy();  // AdresListy() + ".sig"
// The signature may be the 64 bytes themselves, or their hex or base64 text. Throws a
// message when the key is set and the signature is missing, malformed or does not match.
void SprawdzPodpisListy(const std::string& lista, const std::string& podpis);
// The text of the window's "Szczegóły...": what the checksum and the signature guard against.
std::string SzczegolyBezpieczenstwa();

// An executable (".exe") waiting to be started at the next start of the program.
bool JestWykonywalny(const std::string& nazwa);
void ZapiszOczekujacy(const std::string& folder, const PlikAktualizacji& plik);
struct OczekujacyPlik {
  std::string nazwa;
  std::string polecenie;  // folder + name + " -o " + folder
  std::string sha256;
};
std::vector<OczekujacyPlik> OczekujacePliki();
void UsunOczekujacy(const std::string& nazwa);
// The file may be started: its SHA-256 was given and the file on disk still matches.
bool MoznaUruchomic(const std::string& sciezka, const std::string& sha256);

// "aa.rap" in the program folder, one line per event.
std::string PlikLoguAktualizacji();
void LogAktualizacji(const std::string& linia);

}  // namespace drogowid
