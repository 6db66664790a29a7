#pragma once
// A date is a double counting days from 30 December 1899; the fraction is the time of
// day; 0 means no date. These are the basic conversions; the texts live in the text
// helpers.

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
int DniMiesiaca(int rok, int miesiac);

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
