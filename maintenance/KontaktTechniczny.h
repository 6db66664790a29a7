#pragma once
// The technical contact: the user's own contact data (fourteen values shared by every
// window that shows them), the information about the program and this computer, the
// wizard's steps and checks, and the message composed for the maker.

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace drogowid {

// ---- The user's contact data ("Software\QPD\Dane użytkownika") ----

inline constexpr int LiczbaDanychUzytkownika = 14;
// "Imię", "Nazwisko", "Firma", "Adres", "Kod", "Miasto", "E-mail", "WWW", "Telefon",
// "Faks", "Bank", "Numer konta", "NIP", "Regon" (Windows-1250).
const std::array<std::string, LiczbaDanychUzytkownika>& PodpisyDanychUzytkownika();
std::array<std::string, LiczbaDanychUzytkownika> WczytajDaneUzytkownika();
void ZapiszDaneUzytkownika(const std::array<std::string, LiczbaDanychUzytkownika>& dane);

// A grid of captions and values (the contact data or the information table).
using Wiersze = std::vector<std::pair<std::string, std::string>>;
Wiersze WierszeDanych(const std::array<std::string, LiczbaDanychUzytkownika>& dane);
// Format(format, [caption, value]) for every row.
std::vector<std::string> DopiszWiersze(const std::string& format, const Wiersze& wiersze);
// "Imię" at least 2 characters, "Nazwisko" 3, "Adres" 6, "Miasto" 4; otherwise shows
// "Musisz podać wszystkie dane poprawnie!" with the required fields, and answers false.
bool SprawdzDane(const std::array<std::string, LiczbaDanychUzytkownika>& dane);

// ---- The information table ----

// What the windows know about the program and the screen.
struct InformacjeOSrodowisku {
  std::string produkt, firma, wersja, data;  // the program's version information
  std::string wersjaQt;                      // "6.4.2"
  std::string ekran;                         // "1920 x 1080, 96 dpi"
};
// "program", "wersja", "data", "system", "jądro", "Qt", "ekran", "RAM i dysk"; read from
// this system (/etc/os-release, uname, /proc/meminfo, the program folder's disk).
Wiersze InformacjeTechniczne(const InformacjeOSrodowisku& srodowisko);

// ---- The wizard ----

enum class RodzajWiadomosci { Brak, Technikalia, Zamowienia, ZlotaRybka };
enum class Dostarczenie { Brak, Poczta, Mailem };

inline constexpr int LiczbaKrokowKontaktu = 6;
// " Witamy | Podstawowe informacje" ... (step 0 to 5).
const std::string& TytulKroku(int krok);
// Two blanks and the part after the first "|".
std::string NaglowekKroku(int krok);
// "&Start >" / "&Dalej >" / "&Zakończ"; "Anuluj" / "<< &Wstecz!".
std::string PrzyciskNaprzod(int krok);
std::string PrzyciskWstecz(int krok);

// The check made when leaving a step forwards (raises the step's message).
void SprawdzKrok0(RodzajWiadomosci rodzaj);
void SprawdzKrok1(const std::array<std::string, LiczbaDanychUzytkownika>& dane);
void SprawdzKrok3(const std::string& tresc);

// The message as composed on "&Zakończ" (before the window's fields are put in): kind,
// header with "[DATA]" filled in, text, contact data and information rows.
std::string SkomponujWiadomosc(RodzajWiadomosci rodzaj, const std::string& tresc,
                               const Wiersze& dane, const Wiersze& informacje);
// "Kontakt techniczny" or "Złota Rybka".
std::string NazwaRodzaju(RodzajWiadomosci rodzaj);

// The maker's addresses (settings of section "Kontakt Techniczny" with our defaults).
std::string AdresPomocyTechnicznej();
std::string NaglowekFaksu();  // "<b>WYSŁAĆ FAKSEM!</b> ..." + fax numbers and address

// The choices remembered between runs.
RodzajWiadomosci ZapamietanyRodzaj();
Dostarczenie ZapamietaneDostarczenie();
void ZapamietajWybor(RodzajWiadomosci rodzaj, Dostarczenie dostarczenie);

// Hands the composed message to the mail program; shows the outcome. True when sent.
bool WyslijWiadomoscMailem(const std::string& produkt, RodzajWiadomosci rodzaj,
                           const std::string& wiadomosc);

}  // namespace drogowid
