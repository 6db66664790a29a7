#pragma once
// The logic of the loan calculator window: the computation of the schedule and the
// effective rate into the loan block, what the labels and the grid show, the texts for
// the clipboard, the file and the mail, and the remembered inputs. The window only binds
// its controls to this class. Texts are Windows-1250.

#include <cstdint>
#include <string>
#include <vector>

#include "finance/DaneKredytu.h"
#include "finance/Pieniadze.h"
#include "finance/StopaRzeczywista.h"

namespace drogowid {

enum class FormulaSplaty { Malejace, Stale, Linia };

// The values of the window's edits.
struct ParametryKredytu {
  double suma = 1000;          // ceKredytKwota
  double iloscRat = 12;        // ceKredytIloscRat
  double procent = 18.5;       // ceKredytProcent, per cent a year
  double prowizja = 2;         // ceProwizja, per cent
  double oplata = 18;          // ceOplata
  double latPrzestepnych = 0;  // ceIleLatPrzestepnych
  double coIleMcy = 1;         // ceCoIleMcy
  double data = 0;             // deKredytData
  FormulaSplaty formula = FormulaSplaty::Malejace;
};

// The edits' displayed texts (their display formats).
std::string TekstSumyKredytu(double suma);        // ",0.## zł"
std::string TekstIlosciRat(double n);             // "0"
std::string TekstOprocentowania(double procent);  // 0.00" % p.a."
std::string TekstProwizji(double procent);        // 0.#" %"
std::string TekstOplaty(double oplata);           // 0.##" zł"
// A percentage in money units in its shortest decimal form, followed by " %".
std::string TekstProcentu(int64_t setneCzesci);

// The repayment kind of a stored schedule, read from its entries (the block does not
// store it); `domyslna` for a schedule of fewer than two instalments.
FormulaSplaty RozpoznajFormule(const TDaneKredytu& blok, FormulaSplaty domyslna);

class KalkulatorKredytu {
 public:
  // The credit date starts as today.
  KalkulatorKredytu();
  explicit KalkulatorKredytu(const TDaneKredytu& blok);

  ParametryKredytu parametry;

  const TDaneKredytu& Blok() const { return blok_; }

  // When the window is shown: the edits from the block and the block displayed, when
  // it holds a computed schedule.
  void Pokaz();
  // The remembered edits (registry of the current user); restored before Pokaz.
  void WczytajZapamietane();
  void ZapiszZapamietane() const;

  // "Przelicz kolejne spłaty" / "Przelicz bez harmonogramu". A stop raises its message
  // (Blad); what was stored until then stays, the computed flag stays 0.
  void Przelicz(bool zHarmonogramem = true);
  // Labels and grid from the block.
  void Wyswietl();
  // The payments the last computation discounted (empty before one got that far).
  const PrzeplywyKredytu& Przeplywy() const { return przeplywy_; }

  // "Wprowadź harmonogram": false when the user said no; raises before a computation.
  bool Wprowadz();

  // The information lines, each followed by CR LF.
  std::string TekstInformacji() const;
  std::string TekstHarmonogramu() const;
  // The information text, a line break and the schedule text.
  std::string TekstDoSchowka() const;
  // "Zachowaj do pliku tekstowego...": asks for the file, writes the clipboard text.
  void ZapiszDoPliku() const;
  // "Wyślij mailem..." (with the schedule) and "Mailem tylko informacja...".
  void WyslijMailem(bool zHarmonogramem) const;

  // What the window shows.
  std::string lbProwizja;
  std::string lbDoWziecia;
  std::string lbKredytProcent;
  std::string lbKosztCalkowity;
  std::string lbStopaRzeczywista;
  std::string lbKosztCalkProc;
  // The annual percentage rate of charge, beside the calculator's own rate.
  std::string lbRrso;
  bool panelWidoczny = false;
  bool siatkaWidoczna = false;
  // Row 0 is the header; then one row per instalment and the totals row.
  std::vector<std::vector<std::string>> siatka;

 private:
  void WierszRaty(int k, int64_t& sumaKapitalu, int64_t& sumaOdsetek);
  void WyczyscSiatke(int wierszy);

  TDaneKredytu blok_;
  PrzeplywyKredytu przeplywy_;
  bool bezHarmonogramu_ = false;
};

// The section of the remembered edits, under the current user's "Software\QPD\".
const std::string& SekcjaKalkulatora();

// The last address the loan was mailed to during this run.
std::string& OstatniAdresKredytu();

}  // namespace drogowid
