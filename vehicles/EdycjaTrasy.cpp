#include "vehicles/EdycjaTrasy.h"

#include <cmath>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "finance/Pieniadze.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/EwidencjaVat.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {

EdycjaTrasy::EdycjaTrasy(TStalaTrasa* rekord, bool panelPrzejazdu, double teraz)
    : EdycjaRekordu(rekord), panel_(panelPrzejazdu) {
  if (rekord_) {
    Wczytaj(*rekord_, true);
  } else if (panel_) {
    // A new trip starts today, leaving at the current hour.
    eWyjazdDzien = ePrzyjazdDzien = std::floor(teraz);
    eWyjazdGodzina = ePrzyjazdGodzina = LiczbaZGodziny(teraz) / 100 * 100;
  }
}

EdycjaTrasy::~EdycjaTrasy() = default;

void EdycjaTrasy::Wczytaj(const TStalaTrasa& t, bool daty) {
  WczytajOpis(t);
  cbSkad = t.Str[3];
  cbDokad = t.Str[4];
  eOdlegosc = t.Int[1];
  eKoszt = static_cast<double>(t.Cur[1]) / 10000.0;
  // A cloned route without a driver keeps the new trip's default one.
  if (daty || !t.Str[kElementKierowcy].empty()) eKierowca = t.Str[kElementKierowcy];
  if (daty || t.Date[1] != 0) {
    eWyjazdDzien = std::floor(t.Date[1]);
    eWyjazdGodzina = LiczbaZGodziny(t.Date[1]);
  }
  if (daty || t.Date[2] != 0) {
    ePrzyjazdDzien = std::floor(t.Date[2]);
    ePrzyjazdGodzina = LiczbaZGodziny(t.Date[2]);
  }
}

void EdycjaTrasy::Sklonuj() {
  TStalaTrasa* trasa = WybierzTrase(cp("Wybierz trasę, którą chcesz sklonować"));
  TStalaTrasa kopia;
  kopia.CopyFrom(trasa);
  // A route without dates keeps the new trip's starting dates.
  Wczytaj(kopia, false);
}

void EdycjaTrasy::OK() {
  Sprawdz(eNazwa.empty(), cp("Musisz podać nazwę trasy!"));
  Sprawdz(eOdlegosc < 1, cp("Musisz podać odległość!"));
  Sprawdz(cbSkad.empty(), cp("Musisz podać miejsce wyjazdu!"));
  Sprawdz(cbDokad.empty(), cp("Musisz podać miejsce przyjazdu!"));
  // An hour past 23:59 would be stored as another one.
  for (const int godzina : {eWyjazdGodzina, ePrzyjazdGodzina})
    Sprawdz(godzina < 0 || godzina / 100 > 23 || godzina % 100 > 59,
            cp("Godzina ") + Formatuj("%d:%02d", godzina / 100, godzina % 100) +
                cp(" nie istnieje: wpisz od 0:00 do 23:59."));
  const double wyjazd = std::floor(eWyjazdDzien) + GodzinaZLiczby(eWyjazdGodzina);
  const double przyjazd = std::floor(ePrzyjazdDzien) + GodzinaZLiczby(ePrzyjazdGodzina);
  Sprawdz(panel_ && eWyjazdDzien != 0 && ePrzyjazdDzien != 0 && przyjazd < wyjazd,
          cp("Przyjazd nie może być wcześniej niż wyjazd!"));
  TStalaTrasa& t = DoZapisu();
  ZapiszOpis(t);
  t.Str[3] = cbSkad;
  t.Str[4] = cbDokad;
  t.Int[1] = eOdlegosc;
  t.Date[1] = wyjazd;
  t.Date[2] = przyjazd;
  t.Cur[1] = NaJednostki(eKoszt);
  if (panel_) t.Str[kElementKierowcy] = eKierowca;
}

}  // namespace drogowid
