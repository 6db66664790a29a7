#pragma once
// The operations of the vehicle windows that other parts call (the main window, the
// register, the car dialog). Each opens its window through an opener that the ui layer
// installs at start-up; the tests install openers that script the window's logic.
// Without an opener an operation opens nothing and answers as if cancelled.

#include <functional>
#include <vector>

#include "vehicles/WykazRekordow.h"

namespace drogowid {

class tQpdList;
class TSamochod;
class TStalaTrasa;
class TKosztSamochodu;
class EdycjaTrasy;
class EdycjaKosztu;

struct OknaSamochodow {
  // The route editor on its logic; true when it closed with OK (the logic's OK passed).
  std::function<bool(EdycjaTrasy&)> edycjaTrasy;
  std::function<bool(EdycjaKosztu&)> edycjaKosztu;
  // The list windows; true when closed with "Zapisz i zamknij".
  std::function<bool(tQpdList& przejazdy)> przejazdy;
  std::function<bool(tQpdList& koszty)> koszty;
  std::function<bool()> staleTrasy;
  std::function<void()> modulSamochody;
  // The car dialogs; true when the car was saved.
  std::function<bool()> nowySamochod;
  std::function<bool(TSamochod& samochod)> edycjaSamochodu;
  // The table printer (landscape), filled by the report part.
  std::function<void(const std::vector<WierszWykazu>& wiersze, const OpisWydruku& opis)>
      drukujTabele;
};
OknaSamochodow& Okna();

// Fixed routes and trips (the route editor).
TStalaTrasa* NowaStalaTrasa(bool dodaj);  // not added: the caller owns the route
TStalaTrasa* NowyPrzejazd(tQpdList* przejazdy);
bool EdytujTrase(TStalaTrasa* rekord);
bool PokazStaleTrasy();
// Costs (the cost editor).
TKosztSamochodu* NowyKoszt(tQpdList* koszty);
bool EdytujKoszt(TKosztSamochodu* koszt);
// The list windows and the car dialogs.
bool PokazPrzejazdy(tQpdList* przejazdy);
bool PokazKoszty(tQpdList* koszty);
void PokazModulSamochody();
bool NowySamochod();
bool EdytujSamochod(TSamochod* samochod);
// The table printout; a notice while no printer is connected.
void DrukujWykaz(const std::vector<WierszWykazu>& wiersze, const OpisWydruku& opis);
// The print journal is opened with PokazDziennik (journal/Dziennik.h).

// The main window's entries: pick a car, then its window.
void WejscieNowyPrzejazd();
void WejscieEwidencjaPrzebiegu();
void WejscieKosztyEksploatacji();
void WejscieNowyKoszt();

}  // namespace drogowid
