#pragma once
// A party of the parties database: a generic item with the party's data, its tax data
// and its sales options. Str[1] parents' first names, Str[2] place where invoices are
// issued, Str[3] place of birth, Str[9] group, Str[10] notes; Bool[1] price level 2,
// Bool[2] price level 3, Bool[3] VAT authorisation filed; Date[0] date of birth.

#include <array>
#include <cstdint>
#include <string>

#include "store/BlokNaZadanie.h"
#include "store/QpdGenericItem.h"
#include "store/TDane.h"
#include "store/TSkarboweDane.h"
#include "store/WartoscNaZadanie.h"

namespace drogowid {

class tQpdItem : public TqpdGenericItem {
 public:
  static constexpr int NumerKlasy = 4021;
  static constexpr size_t RozmiarOpcji = 234;

  bool Domyslny = false;
  int32_t StalyRabat = 0;
  int32_t StalaMarza = 0;
  int32_t StalyTerminPlatnosci = 0;  // days, 0 = none
  bool MaDaneSkarbowe = false;       // as last read
  // Reserved, stored and copied; held only when not all zeros.
  BlokNaZadanie<RozmiarOpcji> Opcje;
  TDane Dane;
  // Held only when the party has them (most have none).
  WartoscNaZadanie<TSkarboweDane> DaneSkarbowe;
  uint8_t Znacznik = 0;  // copied, never stored or compared

  void Load(tQpdStream& strumien) override;
  void Store(tQpdStream& strumien) const override;
  std::string ExportString(char separator) const override;
  std::string ExportTitleString(char separator) const override;
  void PodajPola(OdbiorcaPol& odbiorca) const override;
  void CopyFrom(const TqpdGenericItem* inny) override;
  bool Equals(const TqpdGenericItem* inny) const override;

  std::string TabRow() const { return drogowid::TabRow(Dane); }
  void FromTabRow(const std::string& wiersz) { drogowid::FromTabRow(wiersz, Dane); }
};

// The short name followed by ": " (bold when asked), nothing when there is none: a party
// without one starts with its name.
std::string SkrotPrzedNazwa(const TDane& d, bool pogrubiony);

// Descriptions of a party in pick lists and the database editor (mark-up).
std::string ItemHtml(const tQpdItem& item);
std::string ItemContactsHtml(const tQpdItem& item);
std::string ItemLine(const tQpdItem& item);

// The sort order of party lists: one text of `Dane` by column (0 `id`, 1 `Nazwa`, 2
// `ImieNazwisko`, 3 `Firma`, 4 `Adres`, 5 `Kod`, 6 `Miasto`, 7 `Bank`, 8 `Konto`, 9 `NIP`,
// 10 `Regon`, 11 `PEsel`, 12 `Paszport`, 13 `Dowod`, 14 `email`, 15 `telefon`, 16 `faks`,
// 17 `komorka`) compared ignoring letter case; 0 for another column or a null item.
int CompareItems(const tQpdItem* a, const tQpdItem* b, int kolumna);
}  // namespace drogowid
