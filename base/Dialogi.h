#pragma once
// The common dialogs as the rest of the program calls them: messages and questions,
// the error helpers, the input box, the pick list, the message list, the status window
// and the cursor. The rules of what a dialog shows live here; showing it is the
// installed Interakcja's job. All texts are Windows-1250.

#include <functional>
#include <string>
#include <vector>

#include "base/Interakcja.h"

namespace drogowid {

// What the dialogs remember beyond one run: the don't-show-again flags and the log of
// messages that closed themselves. The settings store lives above this floor, so the
// shell installs it at start-up; without it nothing is remembered.
struct PamiecDialogow {
  std::function<bool(const std::string& klucz)> czyNiePokazuj;
  std::function<void(const std::string& klucz, bool niePokazuj)> zapiszNiePokazuj;
  std::function<void(const std::string& wpis)> zapiszStracony;
};
void UstawPamiecDialogow(PamiecDialogow pamiec);

// The application's title, used as the caption of messages.
const std::string& TytulAplikacji();
void UstawTytulAplikacji(const std::string& tytul);

// The general message dialog. `destrukcyjny`: the question deletes or overwrites
// data, so a countdown or lost activation closes it with Cancel, not OK.
WynikDialogu PokazKomunikat(const std::string& tytul, const std::string& tekst,
                            const std::string& szczegoly, const std::string& info,
                            const std::string& klucz, bool mozliwyDoUkrycia, int sekundy,
                            bool destrukcyjny = false);
bool Potwierdz(const std::string& komunikat, bool destrukcyjny = false);
bool PotwierdzZInfo(const std::string& tekst, const std::string& szczegoly,
                    const std::string& info);
bool PotwierdzZKluczem(const std::string& komunikat, const std::string& klucz,
                       bool mozliwyDoUkrycia, bool destrukcyjny = false);
// True when the last message closed itself by its countdown.
bool OstatniKomunikatMinalCzas();

// What the message dialog does on its own: the answer when its countdown runs out or
// another window takes the activation.
WynikDialogu WynikBezOdpowiedzi(const ZadanieKomunikatu& zadanie);
// Stores the don't-show-again flag of the message now shown (nothing for key "-").
void ZapiszNiePokazuj(bool niePokazuj);

// One tick of the message dialog's countdown: what its controls show.
struct StanOdliczania {
  int postep = 0;                 // percent for the gauge
  bool widocznyWskaznik = false;  // the gauge
  bool widocznyStop = false;      // the "?" button and the countdown label
  std::string czas;               // the countdown label's text
  bool koniec = false;            // the countdown ran out: close on its own
};
StanOdliczania OdliczanieKomunikatu(int tykniecia, int uplynelo);
// The countdown label once the user stopped the countdown.
std::string TekstBezOdliczania();
// Timer ticks a second of the message dialog's countdown.
inline constexpr int TykniecNaSekunde = 5;

[[noreturn]] void Blad(const std::string& komunikat);
void Sprawdz(bool warunek, const std::string& komunikat);
[[noreturn]] void BladWewnetrzny(const std::string& co);

// The notice for a function planned for the given date: information, or (the error
// form) an error that stops the calling action while the function is not overdue.
void NiedostepnyModul(int rok, int miesiac, int dzien);
void NiedostepnyModulBlad(int rok, int miesiac, int dzien);

std::string WpiszTekst(const std::string& podpis, const std::string& zacheta,
                       const std::string& domyslny);
void PotwierdzWpisem(const std::string& podpis, const std::string& zacheta,
                     const std::string& oczekiwany);

// Returns the picked index, -1 when OK was pressed with nothing selected, the given
// index when cancelled; nullptr items return the index unchanged.
int WybierzZListy(const std::vector<std::string>* pozycje, const std::string& podpis,
                  const std::string& tytul, int indeks);
std::string WybierzTekstZListy(const std::vector<std::string>& pozycje, const std::string& podpis,
                               const std::string& tytul, const std::string& biezacy);
bool PokazListe(const std::vector<std::string>& pozycje, const std::string& podpis,
                const std::string& tytul);
// The text picked by the last pick dialog closed with OK.
const std::string& OstatniWybranyTekst();
// The pick window's "wyszukaj...": asks for a text and returns the first item holding
// it (ignoring case), or the first item for an empty text; raises when none does.
int WyszukajWLiscie(const std::vector<std::string>& pozycje, const std::string& podpis);

bool PokazListeKomunikatow(const std::string& podpis, const std::string& tytul,
                           const std::vector<std::string>& linie);

// Status window and cursor.
void PokazStatus(const std::string& tekst);
void PokazStatusPusty();
void PokazPostep(double pozycja, double maksimum);
void ZakonczStatus();
void UstawKursor(int numer);

// The status window's remaining-time estimate: "jeszcze ok. ..." or empty when there
// is none. `start` is when the operation began (0: unknown), `teraz` the current time.
std::string TekstIleJeszcze(double start, double teraz, double pozycja, double maksimum);

}  // namespace drogowid
