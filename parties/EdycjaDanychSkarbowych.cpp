#include "parties/EdycjaDanychSkarbowych.h"

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "parties/BazaDanych.h"
#include "store/QpdList.h"

namespace drogowid {

bool EdycjaDanychSkarbowych::Zastosuj() {
  if (dane.Nazwapelna.empty() && dane.Nazwisko.empty() && dane.Miejscowosc.empty() &&
      !Potwierdz(cp("Nie wprowadziłeś żadnych z ważnych danych. Czy na pewno chcesz "
                    "kontynuować?")))
    return false;
  return true;
}

void EdytujDaneSkarbowe(tQpdItem& strona) {
  TSkarboweDane kopia = strona.DaneSkarbowe;
  if (!OtwieraczeStron().skarbowe || !OtwieraczeStron().skarbowe(kopia))
    Blad(cp("Nic nie zostało zmienione."));
  strona.DaneSkarbowe = kopia;
  SaveAll();
}

}  // namespace drogowid
