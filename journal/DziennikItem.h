#pragma once
// An entry of the print journal: one printed document of the suite's programs. The
// generic groups carry: Int[0] kind of document (low byte), Str[2] content, Str[5]
// number, Str[6] additional text, Cur[0] amount, Cur[1] cash on delivery, Cur[2] postage,
// Bool[0] eliksir, Bool[1] cash, Bool[2] amount printed, Bool[3] date printed, Bool[6]
// on a collective transfer list, Bool[7] confirmed, Date[0] the document's date.
//
// After the generic body come the issuer and the recipient (TDane) and two raw blocks
// that only the sibling programs interpret: they are kept byte for byte.

#include <array>
#include <string>

#include "store/QpdGenericItem.h"
#include "store/TDane.h"

namespace drogowid {

class TDziennikItem : public TqpdGenericItem {
 public:
  static constexpr int NumerKlasy = 4029;
  static constexpr size_t RozmiarPrzelewu = 225;
  static constexpr size_t RozmiarWplaty = 92;

  TDane Wystawca;
  TDane Odbiorca;
  std::array<unsigned char, RozmiarPrzelewu> DanePrzelewu{};
  std::array<unsigned char, RozmiarWplaty> DaneWplaty{};

  int Rodzaj() const { return Int[0] & 0xFF; }
  const std::string& Tresc() const { return Str[2]; }
  double Data() const { return Date[0]; }
  int64_t Kwota() const { return Cur[0]; }
  bool NaZbiorowce() const { return Bool[6]; }

  void Load(tQpdStream& strumien) override;
  void Store(tQpdStream& strumien) const override;
  std::string ExportString(char separator) const override;
  std::string ExportTitleString(char separator) const override;
  void PodajPola(OdbiorcaPol& odbiorca) const override;
  void CopyFrom(const TqpdGenericItem* inny) override;
  // The generic fields, both parties and both raw blocks; false for another class.
  bool Equals(const TqpdGenericItem* inny) const override;
};

// ---- kinds of document ----

// "przelew", "ZUS", ... ; "-" for a kind without a name.
std::string NazwaRodzaju(int rodzaj);
// "przelew", "wpłata", ... ; "-" for none.
std::string GrupaRodzaju(int rodzaj);
// The picture drawn before the kind's name: `<IMG src="res://TDI_ZUS" align="bottom">`.
std::string ObrazekRodzaju(int rodzaj);
// The picture, a space and the kind's name.
std::string RodzajHtml(int rodzaj);
// Kinds that can be edited as transfers and marked as on a collective list.
bool RodzajPrzelewowy(int rodzaj);

// The kind filters of the journal window, as bits of a mask.
enum FiltrRodzaju : unsigned {
  FiltrPrzelewy = 1,
  FiltrWplaty = 2,
  FiltrZUS = 4,
  FiltrKasowe = 8,
  FiltrFaktury = 16,
  FiltrInne = 32,
  FiltrPoczta = 64,
};
// Whether a kind passes the union of the checked filters; with none checked every kind
// passes, but kinds above 55 never do.
bool RodzajPrzechodzi(int rodzaj, unsigned filtry);

// The description of an entry used by the edit dialog's heading and the messages:
// picture, date, kind, amount, issuer, recipient and content in one mark-up text.
std::string OpisWpisu(const TDziennikItem& wpis);

}  // namespace drogowid
