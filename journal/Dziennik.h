#pragma once
// The print journal's lists and the operations other parts call: the journal (table
// kind 1, newest entry first), opened at start-up; the plan of planned entries and the
// cash report, kept beside the journal's file and read on first use; adding an entry;
// and the journal window and the entry editor, which the window layer installs.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "journal/DziennikItem.h"
#include "store/QpdList.h"

namespace drogowid {

tQpdGenericLIst& ListaDziennika();
tQpdGenericLIst& ListaPlanuDziennika();  // "Plan Blankora.dat"
tQpdGenericLIst& RaportKasowy();         // "Raport kasowy.dat"

// Registers the journal entry (class 4029); calling it again is harmless.
void RejestrujKlasyDziennika();
// Start-up step: opens the journal's table.
void OtworzDziennik();
// Set whenever the journal was changed by adding an entry.
bool& DziennikZmieniony();

// The print engine's preview flag: while it answers true nothing is recorded.
void UstawFlagePodgladu(std::function<bool()> podglad);

struct NowyWpisDziennika {
  int rodzaj = 0;
  const TDane* wystawca = nullptr;
  const TDane* odbiorca = nullptr;
  const std::array<unsigned char, TDziennikItem::RozmiarPrzelewu>* przelew = nullptr;
  const std::array<unsigned char, TDziennikItem::RozmiarWplaty>* wplata = nullptr;
  std::string tresc;
  std::string numer;
  int64_t kwota = 0;
  double data = 0;
  bool eliksir = false;
  bool gotowkowy = false;
  bool drukujKwote = false;
  bool drukujDate = false;
  bool planowany = false;
};

// Records a printed document; null while the preview is active or when the entry could
// not be built. The entry stays owned by its list.
TDziennikItem* DodajWpisDziennika(const NowyWpisDziennika& dane);

// The journal window, modal; nothing until the window layer installs it.
void PokazDziennik();
// The entry editor: true when the user confirmed changes.
bool EdytujWpisDziennika(TDziennikItem& wpis);
void UstawOknaDziennika(std::function<void()> pokaz,
                        std::function<bool(TDziennikItem& wpis)> edytuj);

}  // namespace drogowid
