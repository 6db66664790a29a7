#pragma once
// The logic of "Edytuj wpis Dziennika Blankora": the entry's values held while the
// dialog is open, the parties changed through the party chooser the window layer
// installs, and OK storing everything back into the entry.

#include <cstdint>
#include <functional>
#include <string>

#include "journal/DziennikItem.h"

namespace drogowid {

// Lets the user pick a party: the issuer from the users (`uzytkownik`) or the recipient
// from the contractors; false when nothing was picked.
using WyborStronyDziennika = std::function<bool(bool uzytkownik, TDane& dane)>;
void UstawWyborStronyDziennika(WyborStronyDziennika wybor);

class EdycjaWpisuDziennika {
 public:
  explicit EdycjaWpisuDziennika(const TDziennikItem& wpis);

  std::string lbOpis;  // the entry's description (mark-up)
  TDane wystawca;
  TDane odbiorca;
  std::string eTresc;
  std::string eDodatkowyTekst;
  std::string eNumer;
  bool cbDrukujDate = false;
  double deData = 0;
  bool cbDrukujKwote = false;
  int64_t ceKwota = 0;
  int64_t cePobranie = 0;
  int64_t ceOplataPOcztowa = 0;
  bool cbEliksir = false;
  bool cbGotowkowy = false;
  bool cbByloNaZbiorowce = false;
  bool cbPotwierdzony = false;

  // "Uwaga: to tylko kopia niektórych informacji." shows for invoices and contracts.
  bool PokazInfoFaktury() const { return rodzaj_ == 10 || rodzaj_ == 24 || rodzaj_ == 41; }
  // The party labels (mark-up).
  std::string lbUser() const;
  std::string lbKlient() const;
  // "zmień": true when a party was picked.
  bool bZmienUzytkownikaClick();
  bool bZmienKlientaClick();
  // "OK": every control into the entry.
  void Zatwierdz(TDziennikItem& wpis) const;

 private:
  int rodzaj_ = 0;
};

}  // namespace drogowid
