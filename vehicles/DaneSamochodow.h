#pragma once
// The vehicle data module: the global lists of cars and fixed routes, the current car
// and route, their opening at start-up, and the pickers and lookups every vehicle
// window shares.

#include <memory>
#include <string>
#include <vector>

#include "store/QpdList.h"

namespace drogowid {

class TSamochod;
class TStalaTrasa;
class TKosztSamochodu;

class TeQpd_dm_Samochod {
 public:
  TeQpd_dm_Samochod();
  ~TeQpd_dm_Samochod();
  TeQpd_dm_Samochod(const TeQpd_dm_Samochod&) = delete;
  TeQpd_dm_Samochod& operator=(const TeQpd_dm_Samochod&) = delete;

  tQpdList ListaSamochodow;   // kind 38, "Samochody.dat"
  tQpdList ListaStalychTras;  // kind 43, "Stałe trasy.dat"
  TSamochod* BiezacySamochod = nullptr;
  TStalaTrasa* OstatniaTrasa = nullptr;
  TKosztSamochodu* OstatniKoszt = nullptr;
  // The data file names; Open turns them into full paths.
  std::string PlikSamochodow;
  std::string PlikStalychTras;
};

// The module of the program (created on first use).
TeQpd_dm_Samochod& Qpd_dm_Samochod();
// Destroys the module with its lists; the next use starts empty (tests, shutdown).
void ZwolnijDaneSamochodow();

// Start-up: registers the classes and opens the routes, then the cars.
void OtworzDaneSamochodow();
// Shutdown: forgets the two data file names, so nothing writes them any more.
void ZamknijDaneSamochodow();

// The first car whose registration number is the same number ignoring letter case,
// spaces and hyphens (KluczNumeruRejestracyjnego).
TSamochod* ZnajdzSamochod(const std::string& numerRejestracyjny);
TSamochod* ZnajdzSamochod(tQpdList& lista, const std::string& numerRejestracyjny);
// Pickers; cancelling raises "Nie wybrałeś samochodu!" / "Nie wybrałeś trasy!" /
// "Nie wybrałeś kosztu!".
TSamochod* WybierzSamochod(const std::string& zacheta);
// The 201 newest routes, newest first.
TStalaTrasa* WybierzTrase(const std::string& zacheta);
// The costs of the current car, newest first (201 at most).
TKosztSamochodu* WybierzKoszt(const std::string& zacheta);

struct OpisObiektu {
  std::string tekst;
  TSamochod* obiekt = nullptr;
};
// One entry per car of the list (ListaSamochodow when null), in list order.
int OpisySamochodow(tQpdList* lista, std::vector<OpisObiektu>& opisy);

// The cars of a list in order, empty slots and other objects skipped.
std::vector<TSamochod*> SamochodyListy(tQpdList& lista);

// A list may hold at most this many entries in its file. Adding to a full list is
// refused before anything is entered.
void SprawdzMiejsceNaLiscie(tQpdList& lista);

}  // namespace drogowid
