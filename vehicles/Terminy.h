#pragma once
// Due dates that find the user: the insurance, technical inspection, next service and
// next loan instalment of the cars in use that fall within a number of days or are
// past, most urgent first. The start-up message, its window and `drogowid-cli terminy`
// show the same list. Texts are Windows-1250.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace drogowid {

class tQpdList;
class TSamochod;

// Vat26: a car set to only business use whose VAT-26 is not filed, due 7 days after its
// first expense (ProfilPodatkowy, RozliczeniePodatkowe.h).
enum class RodzajTerminu { Ubezpieczenie, Badanie, Przeglad, Rata, Vat26 };

struct TerminSamochodu {
  TSamochod* samochod = nullptr;
  RodzajTerminu rodzaj = RodzajTerminu::Ubezpieczenie;
  double data = 0;    // the due day
  int dni = 0;        // days from today; negative when past
  int64_t kwota = 0;  // the instalment's amount, when known
};

// The due dates of the cars in use within `dni` days of `dzis` (that day included) or
// past, most urgent first; a VAT-26 not filed is listed until it is. A car's next instalment is its
// "Najbliższa rata do" date; without one, the first instalment of its loan schedule due from today
// on.
std::vector<TerminSamochodu> TerminySamochodow(tQpdList& samochody, double dzis, int dni);

// A car's next instalment: its "Najbliższa rata do" date and amount; without that date,
// the first instalment of its stored loan schedule due from `dzis` on. False for none.
bool NastepnaRata(const TSamochod& samochod, double dzis, double& data, int64_t& kwota);

// "WA 12345 - Opel Astra: ubezpieczenie do 24-03-2024 (za 14 dni)".
std::string OpisTerminu(const TerminSamochodu& termin);
// The same as a list row: the car in bold, the date red when past, navy otherwise.
std::string OpisTerminuHtml(const TerminSamochodu& termin);
// The heading of the list: "Terminy w ciągu 14 dni i już minione:", or that none is.
std::string TytulTerminow(size_t ile, int dni);
// "za 3 dni", "jutro", "dzisiaj", "wczoraj", "2 dni po terminie".
std::string OdlegloscTerminu(int dni);

// The settings: the start-up message on or off, and how many days ahead it looks.
struct UstawieniaTerminow {
  static constexpr int kDomyslnieDni = 14;
  static constexpr int kMaksDni = 3650;
  bool naStarcie = true;
  int dni = kDomyslnieDni;

  static UstawieniaTerminow Wczytaj();
  void Zapisz() const;
};
// The registry section, under the current user's "Software\QPD\".
const std::string& SekcjaTerminow();

// The logic of the window "Terminy": its rows, its title and its two settings.
class PrzegladTerminow {
 public:
  // Reads the settings and the due dates of the list (not owned).
  explicit PrzegladTerminow(tQpdList& samochody);

  UstawieniaTerminow ustawienia;
  std::vector<TerminSamochodu> terminy;
  std::vector<std::string> wiersze;  // one mark-up row per due date
  std::string tytul;

  // The rows again, from the list and today.
  void Odswiez();
  // The settings change at once and are stored.
  void UstawDni(int dni);
  void UstawNaStarcie(bool naStarcie);
  // Opens the row's car in its edit window (EdytujSamochod), then the rows again. False
  // for no row or when no window can open it.
  bool Otworz(int wiersz);

 private:
  tQpdList& samochody_;
};

// Whether the car edit window is there to open a row's car.
bool MoznaOtworzycSamochod();
// The window for the logic; installed by the ui layer, the tests install a script.
void UstawOknoTerminow(std::function<void(PrzegladTerminow&)> okno);

// The main window's entry: the window, whatever is due.
void PokazTerminy(tQpdList& samochody);
// At start-up: the window when the setting is on and anything is due. True when shown.
bool PokazTerminyNaStarcie(tQpdList& samochody);

}  // namespace drogowid
