#include "app/KlasyProgramu.h"

<<<<<<< HEAD
#include "reports/Dziennik.h"
    =======
#include "parties/BazaDanych.h"
#include "parties/BazyReferencyjne.h"
    >>>>>>> main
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
