#include "vehicles/EdycjaKosztu.h"

#include <cmath>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "finance/Pieniadze.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/KosztSamochodu.h"

namespace drogowid {

EdycjaKosztu::EdycjaKosztu(TKosztSamochodu* koszt, double dzis)
    : koszt_(koszt), sklonuj_(koszt == nullptr) {
  if (koszt_)
    Wczytaj(*koszt_, true);
  else
    eData = std::floor(dzis);
}

EdycjaKosztu::~EdycjaKosztu() = default;

void EdycjaKosztu::Wczytaj(const TKosztSamochodu& k, bool data) {
  eNazwa = k.Str[1];
  eKomentarz = k.Str[2];
  cbCel = k.Str[5];
  eOpisPodatkowy = k.Str[6];
  cbPrywatna = k.Bool[1];
  eKwota = static_cast<double>(k.Cur[1]) / 10000.0;
  if (data) eData = k.Date[1];
  sklonuj_ = false;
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
  TKosztSamochodu* k = koszt_;
  if (!k) {
    nowy_ = std::make_unique<TKosztSamochodu>();
    k = nowy_.get();
  }
  k->Str[1] = eNazwa;
  k->Str[2] = eKomentarz;
  k->Str[5] = cbCel;
  k->Str[6] = eOpisPodatkowy;
  k->Bool[1] = cbPrywatna;
  k->Date[1] = eData;
  k->Cur[1] = NaJednostki(eKwota);
}

std::unique_ptr<TKosztSamochodu> EdycjaKosztu::ZabierzNowy() {
  return std::move(nowy_);
}

}  // namespace drogowid
