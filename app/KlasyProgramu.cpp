#include "app/KlasyProgramu.h"

#include "journal/Dziennik.h"
#include "parties/BazaDanych.h"
#include "parties/BazyReferencyjne.h"
#include "store/RejestrKlas.h"
#include "vehicles/KlasySamochodow.h"

namespace drogowid {

void RejestrujKlasyProgramu() {
  RejestrujKlasyMagazynu();
  RejestrujKlasyStron();
  RejestrujKlasyReferencyjne();
  RejestrujKlasySamochodow();
  RejestrujKlasyDziennika();
}

}  // namespace drogowid
