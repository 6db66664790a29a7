#include "widgets/RodzajPrzycisku.h"

#include "base/Kodowanie.h"

namespace drogowid {

OpisPrzycisku OpisRodzaju(RodzajPrzycisku rodzaj) {
  switch (rodzaj) {
    case RodzajPrzycisku::Wlasny:
      return {};
    case RodzajPrzycisku::OK:
      return {"OK", WynikOK, true, false};
    case RodzajPrzycisku::Anuluj:
      return {"Anuluj", WynikAnuluj, false, true};
    case RodzajPrzycisku::Pomoc:
      return {"Pomo&c", WynikBrak, false, false};
    case RodzajPrzycisku::Tak:
      return {"&Tak", WynikTak, true, false};
    case RodzajPrzycisku::Nie:
      return {"&Nie", WynikNie, false, true};
    case RodzajPrzycisku::Zamknij:
      return {"&Zamknij", WynikBrak, false, false};
    case RodzajPrzycisku::Przerwij:
      return {"&Przerwij", WynikPrzerwij, false, false};
    case RodzajPrzycisku::Ponow:
      return {cp("Powtó&rz"), WynikPonow, false, false};
    case RodzajPrzycisku::Ignoruj:
      return {"&Ignoruj", WynikIgnoruj, false, false};
    case RodzajPrzycisku::Wszystkie:
      return {"&Wszystkie", WynikWszystkie, false, false};
  }
  return {};
}

}  // namespace drogowid
