#pragma once
// The reference bases: postal codes and towns, banks and bank units, tax offices and the
// NIP exception file, with the lookups the party editor uses. All five tables are lazy:
// read on first use. An empty or missing base only gives the "not found" answers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/QpdGenericItem.h"
#include "store/QpdList.h"

namespace drogowid {

// A town of a postal code (44052).
class TMiasto : public tQpdObject {
 public:
  static constexpr int NumerKlasy = 44052;
  std::string Kod;
  std::string Miasto;
  void Load(tQpdStream& s) override;
  void Store(tQpdStream& s) const override;
  std::string ExportString(char separator) const override;
  void PodajPola(OdbiorcaPol& o) const override;
};

// A postal code entry of the sibling programs (4052): eight texts and 16 reserved bytes.
class TKodPocztowy : public tQpdObject {
 public:
  static constexpr int NumerKlasy = 4052;
  std::array<std::string, 8> Teksty;
  std::array<unsigned char, 16> Rezerwa{};
  void Load(tQpdStream& s) override;
  void Store(tQpdStream& s) const override;
  std::string ExportString(char separator) const override;
  void PodajPola(OdbiorcaPol& o) const override;
};

// Registered for the sibling programs' files (4051).
class TKodItem : public TqpdGenericItem {
 public:
  static constexpr int NumerKlasy = 4051;
};

// A bank unit: settlement number and the bank's name (32095).
class TMalyBAnk : public tQpdObject {
 public:
  static constexpr int NumerKlasy = 32095;
  std::string Numer;
  std::string Nazwa;
  void Load(tQpdStream& s) override;
  void Store(tQpdStream& s) const override;
  std::string ExportString(char separator) const override;
  void PodajPola(OdbiorcaPol& o) const override;
};

// An imported bank unit held in generic elements (32071).
class TBAnk : public TqpdGenericItem {
 public:
  static constexpr int NumerKlasy = 32071;
};

// A tax office (2503).
class TUrzadSkarbowy : public tQpdObject {
 public:
  static constexpr int NumerKlasy = 2503;
  static constexpr size_t RozmiarRezerwy = 234;
  std::string Nazwa, Adres, Kod, Miasto, Konto, PrefiksNIP1, PrefiksNIP2, InneNIPy, Opis, Zasieg,
      Wojewodztwo, MiastaGminy;
  std::array<std::string, 5> Zarezerwowane;
  bool Importowany = false;
  bool IBAN = false;
  std::array<unsigned char, RozmiarRezerwy> Rezerwa{};

  void Load(tQpdStream& s) override;
  void Store(tQpdStream& s) const override;
  std::string ExportString(char separator) const override;
  void PodajPola(OdbiorcaPol& o) const override;
};

// The tables, created for the whole run.
tQpdGenericLIst& ListaKodow();  // kind 9
tQpdGenericLIst& ListaMiast();  // kind 41
tQpdList& ListaBankow();        // kind 24
tQpdList& ListaMalychBankow();  // kind 42
tQpdList& ListaUrzedow();       // kind 25

void RejestrujKlasyReferencyjne();
// Opens a table of the parties or reference bases under its default file name.
void OtworzTabele(tQpdList& lista, int rodzaj);
// Saves a reference table to its file with a backup (the path resolved when missing).
void ZapiszTabele(tQpdList& lista, int rodzaj);
// The start-up steps: banks, tax offices, postal codes.
void OtworzBazyReferencyjne();

// The town or towns of a 6-character postal code; empty when unknown.
std::string MiastoZKodu(const std::string& kod);

// An account number split into its settlement number and account; nothing recognised
// gives empty texts.
struct PodzialKonta {
  bool iban = false;      // the 26-digit form
  std::string kontrolne;  // its two check digits
  std::string rozliczeniowy;
  std::string rachunek;
};
PodzialKonta RozdzielKonto(const std::string& konto);
bool PoprawnyNumerRozliczeniowy(const std::string& cyfry);
// ISO 13616 on 26 digits, as written or with "PL" in front.
bool PoprawnyIBAN(const std::string& cyfry);
// The two check digits of a Polish IBAN of 24 digits.
std::string CyfryKontrolneIBAN(const std::string& cyfry24);

std::string BankZKonta(const std::string& konto);

TUrzadSkarbowy* ZnajdzUrzad(const std::string& nip);
std::string UrzadZNIP(const std::string& nip);
std::string KontoUrzedu(const TUrzadSkarbowy& urzad, const std::string& przyrostek);
// Writes the exception entries of the office's further NIPs.
void ZapiszWyjatkiUrzedu(const TUrzadSkarbowy& urzad);
// Assigns one NIP to the office in the exception file.
void PrzypiszNIP(const std::string& nip, const TUrzadSkarbowy& urzad);

// Opens the tax office editor (through the window the ui layer installs).
void EdytujUrzedy();

// The bank base as lines of the pick window: settlement number in bold, the unit's name,
// its address ("..., ul. ..., 00-950 Warszawa"). In the table's order.
std::vector<std::string> OpisyBankow();
// The bank base window: the units in a list with its text search; an empty base says how
// to fill it.
void PokazBazeBankow();

// Replaces the bank table by the units of a tab-separated file, saves it and reports
// the count. Returns the count.
int ImportujBanki(const std::string& plik);

}  // namespace drogowid
