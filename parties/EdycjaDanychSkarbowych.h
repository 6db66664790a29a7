#pragma once
// The logic of the tax-data editor (TeEdycjaDanychSkarbowych): a working copy of a
// party's TSkarboweDane that goes back only on "Zastosuj i zamknij".

#include "store/QpdItem.h"
#include "store/TSkarboweDane.h"

namespace drogowid {

class EdycjaDanychSkarbowych {
 public:
  explicit EdycjaDanychSkarbowych(const TSkarboweDane& kopia) : dane(kopia) {}

  TSkarboweDane dane;

  // False when the important fields are empty and the user did not confirm.
  bool Zastosuj();
};

// "Dane skarbowe... >": the tax-data editor on the party's data; on OK they are
// replaced and every open list is saved, otherwise "Nic nie zostało zmienione." is
// raised.
void EdytujDaneSkarbowe(tQpdItem& strona);

}  // namespace drogowid
