#include "parties/ui/CzesciStron.h"

#include "app/Start.h"
#include "app/ui/TeMain.h"
#include "parties/BazaDanych.h"
#include "parties/BazyReferencyjne.h"

namespace drogowid {

void PodlaczCzesciStron() {
  DodajKrokStartu(EtapStartu::BazyReferencyjne, "bazy referencyjne", OtworzBazyReferencyjne);
  DodajKrokStartu(EtapStartu::ModulyPakietu, "strony", OtworzBazyStron);
  DodajKrokStartu(EtapStartu::ModulyPakietu, "typowi kontrahenci", OtworzTypowychKontrahentow);
  TeMain::PodlaczWejscie("k1", [] { PokazUzytkownikow(); });
  TeMain::PodlaczWejscie("kontrahenci1", [] { PokazKontrahentow(); });
}

}  // namespace drogowid
