#pragma once
// The automatic update's decisions, without the network: reading the update list
// "a.qpd" (a profile file), the mirror servers, the addresses to download from, the
// state marks of the offered files, the checks of a downloaded file and installing it.
//
// Safe forms: a file name from the list must be a bare file name, or its line is
// ignored; a download reaches its name only when complete, as long as announced and,
// when the list gives its SHA-256 (an optional fifth field), with that checksum; an
// executable is only ever started when its SHA-256 was given and matched.

#include <cstdint>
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
// Reads the saved list (a path text) for the product.
ListaAktualizacji CzytajListeAktualizacji(const std::string& plik, const std::string& produkt);
// One line of the product's section; false when the line offers no file.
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
// Copies an existing target to "Kopia " + its name, then writes the bytes over the target
// (safely). Returns the confirmation text; throws when the copy or the write failed.
std::string ZainstalujPobrany(const std::string& folder, const PlikAktualizacji& plik,
                              const std::string& bajty);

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
