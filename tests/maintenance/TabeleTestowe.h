#pragma once
// Six open tables with one party record each (a class the parties' tables hold), in the
// data folder of a test root.

#include <array>
#include <memory>
#include <string>

#include "app/KlasyProgramu.h"
#include "store/Foldery.h"
#include "store/QpdGenericItem.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"
#include "store/RodzajeTabel.h"

namespace drogowid::test {

class TabeleTestowe {
 public:
  static constexpr std::array<int, 6> kRodzaje = {tts_Kontrahenci, tts_Uzytkownicy, 4, 5,
                                                  tts_Samochody,   tts_StaleTrasy};

  TabeleTestowe() {
    RejestrujKlasyProgramu();
    SkipFileCreation() = true;
    for (size_t i = 0; i < kRodzaje.size(); ++i) {
      listy[i] = std::make_unique<tQpdGenericLIst>();
      std::string plik = DataFolder() + OpisTabeli(kRodzaje[i]).plikDomyslny;
      listy[i]->Open(kRodzaje[i], plik);
      listy[i]->FileName = plik;
    }
    SkipFileCreation() = false;
  }

  // Every table holds one item whose first text is `tekst` + its kind; saved.
  void Wypelnij(const std::string& tekst) {
    for (size_t i = 0; i < listy.size(); ++i) {
      listy[i]->FreeAll();
      auto item = std::make_unique<tQpdItem>();
      item->Str[0] = tekst + std::to_string(kRodzaje[i]);
      listy[i]->Add(std::move(item));
    }
  }
  // The first text of the table's first item, or "" when it is empty.
  std::string Tekst(size_t i) {
    auto* l = listy[i].get();
    if (l->N() == 0) return {};
    return static_cast<TqpdGenericItem*>(l->Get(0))->Str[0];
  }

  std::array<std::unique_ptr<tQpdGenericLIst>, 6> listy;
};

}  // namespace drogowid::test
