#pragma once
// The logic of the party editor (TeEdycjaDanych): the working copy of the record and of
// a list party's options, the name, town and bank filled while typing, the identity
// number checks, "Ustaw litery po ludzku", the addresses its buttons open and what
// "Zastosuj i zamknij" writes. The window binds its edits to `dane` and `opcje`.

#include <cstdint>
#include <string>

#include "store/QpdItem.h"

namespace drogowid {

// The controls of a party of a list only.
struct OpcjeStrony {
  std::string grupa;             // Str 9
  bool domyslny = false;         // Domyslny
  int32_t rabat = 0;             // StalyRabat
  int32_t marza = 0;             // StalaMarza
  int32_t termin = 0;            // StalyTerminPlatnosci, days
  int poziomCen = 0;             // 0 standard, 1 "cena 2" (Bool 1), 2 "cena 3" (Bool 2)
  bool upowaznienieVAT = false;  // Bool 3
  double dataUrodzenia = 0;      // Date 0
  std::string imionaRodzicow;    // Str 1
  std::string miejsceFaktury;    // Str 2
  std::string miejsceUrodzenia;  // Str 3
  std::string uwagi;             // Str 10

  static OpcjeStrony Z(const tQpdItem& strona);
  void Do(tQpdItem& strona) const;
};

// The look of a checked number's edit.
struct StanNumeru {
  bool poprawny = true;  // white; false: yellow
  std::string opis;      // the tax office label beside the NIP
};

class EdycjaDanych {
 public:
  // `strona`: the party of a list whose options are edited too, null for a bare record.
  EdycjaDanych(const TDane& kopia, tQpdItem* strona);

  TDane dane;
  OpcjeStrony opcje;

  bool ZListy() const { return strona_ != nullptr; }
  tQpdItem* Strona() const { return strona_; }

  // Typing in the first name and surname or the firm.
  void ZmianaImieniaLubFirmy();
  void UzytkownikPrywatny();  // "Użytkownik prywatny"
  void Firma();               // "Firma"
  // A 6-character postal code typed while the town is empty fills the town.
  void ZmianaKodu(bool wysylka);
  // "Rozpoznaj po kodzie": both towns from their codes.
  void RozpoznajPoKodzie();
  // Typing in the account (or "Ustaw automatycznie"): the bank from the account; when no
  // bank is recognised, the reason in `uwagaBanku` and the Bank unchanged.
  void UstawBank();
  std::string uwagaBanku;

  StanNumeru StanNIP() const;
  StanNumeru StanRegonu() const;
  StanNumeru StanPeselu() const;

  // Names and addresses without "@" in proper case, legal forms (GmbH, Sp. z o.o., S.A.)
  // kept; the short name, numbers and identifiers as typed.
  void LiteryPoLudzku();

  // The addresses the buttons may open; each raises its message when it may not.
  std::string AdresEmail() const;
  std::string AdresWWW() const;
  // The e-mail button: a new message to the address in the mail program; says so when
  // no mail program is set up.
  bool NapiszEmail() const;
  static std::string AdresTelefonu(const std::string& numer);

  // True for "Nie wprowadziłeś..." not needed or answered yes: the options are written
  // into the party and the window closes with OK (the caller takes `dane`).
  bool Zastosuj();

 private:
  tQpdItem* strona_;
};

}  // namespace drogowid
