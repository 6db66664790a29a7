#include "vehicles/EdycjaKosztu.h"

#include <cmath>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "finance/Pieniadze.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/KosztSamochodu.h"

namespace drogowid {

EdycjaKosztu::EdycjaKosztu(TKosztSamochodu* koszt, double dzis) : EdycjaRekordu(koszt) {
  if (rekord_)
    Wczytaj(*rekord_, true);
  else
    eData = std::floor(dzis);
}

EdycjaKosztu::~EdycjaKosztu() = default;

void EdycjaKosztu::Wczytaj(const TKosztSamochodu& k, bool data) {
  WczytajOpis(k);
  eKwota = static_cast<double>(k.Cur[1]) / 10000.0;
  if (data) eData = k.Date[1];
}

void EdycjaKosztu::Sklonuj() {
  TKosztSamochodu* koszt = WybierzKoszt(cp("Wybierz koszt, który chcesz sklonować"));
  // A clone is a new expense: it keeps its own date.
  Wczytaj(*koszt, false);
}

void EdycjaKosztu::OK() {
  Sprawdz(eNazwa.empty(), cp("Musisz podać nazwę kosztu!"));
  Sprawdz(!(std::trunc(eKwota) >= 1), cp("Musisz podać kwotę!"));
  Sprawdz(eData == 0, cp("Musisz podać datę!"));
  TKosztSamochodu& k = DoZapisu();
  ZapiszOpis(k);
  k.Date[1] = eData;
  k.Cur[1] = NaJednostki(eKwota);
}

}  // namespace drogowid
