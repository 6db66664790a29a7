#pragma once
// A date is a double counting days from 30 December 1899; the fraction is the time of
// day; 0 means no date. Conversions, date arithmetic and the Polish date texts (our own
// tables: genitive months, "-" as the date separator), all Windows-1250.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drogowid {

// Day number of a calendar date (proleptic Gregorian); no validation.
double KodujDate(int rok, int miesiac, int dzien);
// Whether the parts name a real calendar date (year 1..9999).
bool PoprawnaData(int rok, int miesiac, int dzien);
// Calendar date of a day number (the whole part, rounded toward minus infinity).
void DekodujDate(double data, int& rok, int& miesiac, int& dzien);
// Fraction of a day.
double KodujCzas(int godzina, int minuta, int sekunda, int milisekunda = 0);
void DekodujCzas(double data, int& godzina, int& minuta, int& sekunda, int& milisekunda);
bool RokPrzestepny(int rok);
// Whether a day number lies within the years 1 to 9999 (and is a number at all).
bool PoprawnyDzien(double data);
int DniMiesiaca(int rok, int miesiac);

// Day of the week, 1 = Sunday to 7 = Saturday.
int DzienTygodnia(double data);

// Polish names, indexed from 1; empty outside the range.
const std::string& NazwaDnia(int dzienTygodnia);          // "niedziela" (1 = Sunday)
const std::string& NazwaDniaKrotka(int dzienTygodnia);    // "N", "Pn", ...
const std::string& NazwaMiesiaca(int miesiac);            // "styczeń"
const std::string& NazwaMiesiacaKrotka(int miesiac);      // "sty"
const std::string& NazwaMiesiacaDopelniacz(int miesiac);  // "stycznia"

// ---- Texts (each gives "-" for the date 0 unless said otherwise) ----

// Date formatting with the codes d, dd, ddd, dddd, ddddd, dddddd, m, mm, mmm, mmmm, yy,
// yyyy, h, hh, n, nn, s, ss, z, zzz, t, tt, c, am/pm, a/p, "/" (date separator), ":" and
// quoted literals, plus "mmmmm" (genitive month), "%r"/"%R" (Roman month); in the result
// "#" becomes a double quote and "`" an apostrophe.
std::string FormatujDate(const std::string& format, double data);
std::string DataDlugo(double data);          // "sobota, 21 grudnia 2002"
std::string DataSlownie(double data);        // "21 grudnia 2002"
std::string DataDlugoZGodzina(double data);  // "sobota, 21 grudnia 2002, 9:05"
std::string DataGodzina(double data);        // "so, 21 gru 2002, 9:05"
std::string DataKrotko(double data);         // "21-12-2002"
std::string DataKrotkoLubNic(double data);   // empty for 0
// Red mark-up for a date before today.
std::string DataCzerwona(double data);
// Red and bold before today, navy and bold for the next 14 days.
std::string DataTerminu(double data);
// The time of day of the fraction, "h:mm:ss" or "h:mm"; "-" for no fraction.
std::string CzasTrwania(double wartosc);
// "1 godz. 5 min. 3 sek.", "2,50 sek."
std::string CzasTekst(double odstep);
// "dzisiaj", "jutro", "tydzień temu", "za 5 dni", "2 miesiące temu"...
std::string DataWzgledna(double data);

// ---- Times as numbers ----

// hhmm (hours × 100 + minutes) to a time of day; 23 and 59 at most.
double GodzinaZLiczby(int liczba);
int LiczbaZGodziny(double data);
// Whole seconds of a span; 0 for a negative one.
int64_t SekundyCzasu(double data);

// ---- Calendar ----

int DniWMiesiacu(int miesiac, int rok);
// 366 for every year divisible by 4 (the suite's rule, without the century exception).
int DniWRoku(int rok);
// Moves a date by n months, clamping the day to the shorter months.
double DodajMiesiace(int n, double data);
double PierwszyDzienMiesiaca(double data);
double OstatniDzienMiesiaca(double data);
double PierwszyDzienRoku(double data);
double OstatniDzienRoku(double data);
double PoczatekKwartalu(double data);
double KoniecKwartalu(double data);
// The date of a yyyymmdd number; 0 when it names no valid date.
double DataZLiczby(int64_t liczba);

// ---- Typed texts ----

// A date typed as d-mm-rrrr, d.mm.rrrr, d/mm/rrrr, ddmmrrrr or rrrr-mm-dd (blanks at the
// ends ignored): its day number, 0 for a blank text; nothing when the text is none of
// these forms or names no real day (31-02-2026), so no other day is ever taken.
std::optional<double> DataZTekstu(std::string_view tekst);
// An hour typed as h:mm, hh:mm (":" or "."), h, hh, hmm or hhmm: hours × 100 + minutes;
// nothing past 23:59 or when the text is none of these forms.
std::optional<int> GodzinaZTekstu(std::string_view tekst);
// The message refusing a typed date or hour, naming the field and the forms taken.
std::string ZlaDataWPolu(std::string_view tekst, std::string_view pole);
std::string ZlaGodzinaWPolu(std::string_view tekst, std::string_view pole);

// "Now" as a date, from the installed clock. The tests install one they set.
class Zegar {
 public:
  virtual ~Zegar() = default;
  virtual double Teraz() const = 0;  // local date and time
};
double Teraz();
double Dzis();  // today without the time
// Installs a clock (not owned); nullptr restores the system clock.
void UstawZegar(const Zegar* zegar);

}  // namespace drogowid
