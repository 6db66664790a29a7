#pragma once
// The core never shows anything itself: every message, question, pick list, text
// prompt, file choice, status line and cursor change goes through this interface.
// The program installs the Qt implementation; the tests install a scripted one.
//
// The requests carry what a dialog shows after the program's rules were applied
// (markers removed, icons and buttons chosen); the rules themselves live in Dialogi.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace drogowid {

enum class WynikDialogu { OK, Anuluj };

// One message dialog, ready to show. Texts are Windows-1250.
struct ZadanieKomunikatu {
  std::string tytul;  // window caption, markers removed
  std::string tresc;  // mark-up shown in the text label
  std::string info;   // extra text behind the "?" label; empty hides the label
  std::string klucz;  // don't-show-again key, "-" when the message cannot be suppressed
  bool ikonaInfo = false;
  bool ikonaWykrzyknik = false;
  bool ikonaStop = false;
  bool ikonaPytanie = false;
  std::string przyciskOK = "&OK";
  std::string przyciskAnuluj = "&Anuluj";
  bool widocznyAnuluj = false;
  bool widocznyNiePokazuj = false;  // the "nie pokazuj więcej" check box
  int tykniecia = -1;               // countdown in timer ticks (5 a second); negative: none
  bool destrukcyjny = false;        // countdown and lost activation close with Cancel
};

struct OdpowiedzKomunikatu {
  WynikDialogu wynik = WynikDialogu::Anuluj;
  bool minalCzas = false;         // closed by its countdown
  bool niePokazuj = false;        // state of the don't-show-again box at closing
  bool utrataAktywnosci = false;  // closed because another window became active
};

// One pick list dialog.
struct ZadanieWyboru {
  std::vector<std::string> pozycje;  // mark-up texts
  std::string podpis = "Wybierz!";   // window caption
  std::string tytul;                 // mark-up title; empty hides it
  std::string przyciskOK = "&OK";
  std::string przyciskAnuluj = "Anuluj";  // empty hides the cancel button
  int indeks = -1;                        // initially selected
  bool wielokrotny = false;
  bool sortuj = false;
};

struct OdpowiedzWyboru {
  bool ok = false;              // closed with OK
  int indeks = -1;              // selected index when closed with OK
  std::vector<int> zaznaczone;  // multi-select
};

struct ZadaniePliku {
  bool doZapisu = false;
  std::string podpis;
  std::string filtr;                   // "Opis|*.dat;*.txt|..." pairs, Windows-1250
  std::string folder;                  // initial folder (local path)
  std::string nazwa;                   // initial file name
  bool katalog = false;                // choose a folder (`folder` is where the choice starts)
  bool bezPytaniaONadpisanie = false;  // the caller asks itself before replacing a file
  int numerFiltra = 0;                 // the filter offered first (pairs of `filtr`)
};

// A file chosen and the filter it was chosen under (its index among the pairs).
struct WybranyPlik {
  std::string sciezka;
  int filtr = 0;
};

// Program cursors: the numbers of the program's cursor table, plus these.
namespace kursor {
inline constexpr int Domyslny = 0;
inline constexpr int Klepsydra = -11;
inline constexpr int Dlon = 3;
inline constexpr int Pozycja = 4;
inline constexpr int Save = 181;
inline constexpr int Read = 191;
inline constexpr int Crd(int n) {
  return 110 + n;
}  // "CRD_%.2d", n = 1..10
inline constexpr int Pap(int n) {
  return 120 + n;
}  // "PAP_%.2d"
}  // namespace kursor

class Interakcja {
 public:
  virtual ~Interakcja() = default;

  virtual OdpowiedzKomunikatu Komunikat(const ZadanieKomunikatu& zadanie) = 0;
  virtual OdpowiedzWyboru Wybor(const ZadanieWyboru& zadanie) = 0;
  // The input box with one prompt; nothing on Cancel.
  virtual std::optional<std::string> Tekst(const std::string& podpis, const std::string& zacheta,
                                           const std::string& domyslny, bool maskowany) = 0;
  // The message list window; true when closed with OK.
  virtual bool ListaKomunikatow(const std::string& podpis, const std::string& tytul,
                                const std::vector<std::string>& linie) = 0;
  // Open or save file dialog; nothing on Cancel. The answer is a local path.
  virtual std::optional<std::string> Plik(const ZadaniePliku& zadanie) = 0;
  // The same, telling which filter the user chose; by default the one offered first.
  virtual std::optional<WybranyPlik> PlikZFiltrem(const ZadaniePliku& zadanie) {
    auto p = Plik(zadanie);
    if (!p) return std::nullopt;
    return WybranyPlik{std::move(*p), zadanie.numerFiltra};
  }

  // Status window.
  virtual void Status(const std::string& tekst) = 0;
  virtual void StatusPusty() = 0;
  virtual void Postep(double pozycja, double maksimum) = 0;
  virtual void KoniecStatusu() = 0;

  virtual void Kursor(int numer) = 0;

  // Waiting for something another program holds (a data file being written): called
  // again and again while the wait lasts, with what it waits for and for how long
  // (seconds) so far; false when the user cancels the wait. The default shows it on the
  // status line and never cancels.
  virtual bool Czekanie(const std::string& tekst, double sekundy) {
    Status(tekst);
    Postep(sekundy, sekundy + 1);
    return true;
  }
  // The wait is over (after one or more Czekanie).
  virtual void KoniecCzekania() { KoniecStatusu(); }
};

// The installed implementation. Until one is installed, a silent one answers every
// question with Cancel and shows nothing.
Interakcja& Uzytkownik();
// Installs an implementation (not owned); nullptr restores the silent one.
void UstawUzytkownika(Interakcja* interakcja);

}  // namespace drogowid
