#pragma once
// A car of the register. The mega item's elements carry the register data (MStr[1] the
// registration number, the car's key; MStr[2] make and model; ...); after them the car
// stores its owner and user (copies of the party data), the user's tax data, the flags
// of the two optional blocks, a reserved area, five lists (of which the trips and the
// costs are used) and the loan and depreciation blocks.

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "store/BlokNaZadanie.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"
#include "store/TDane.h"
#include "store/TSkarboweDane.h"

namespace drogowid {

inline constexpr size_t RozmiarDanychKredytu = 38764;
inline constexpr size_t RozmiarDanychAmortyzacji = 11100;
inline constexpr size_t RozmiarRezerwySamochodu = 199;

// The loan and depreciation blocks as the file holds them; the finance code reads and
// writes their fields over these bytes. A car holds a block's memory only while it has
// one (see BlokNaZadanie): an absent block reads as zeros.
using BlokKredytu = std::array<unsigned char, RozmiarDanychKredytu>;
using BlokAmortyzacji = std::array<unsigned char, RozmiarDanychAmortyzacji>;

class TSamochod : public tQpdMegaItem {
 public:
  static constexpr int NumerKlasy = 10277;

  TDane Wlasciciel;
  TDane Uzytkownik;
  TSkarboweDane DaneSkarboweUzytkownika;
  bool MaKredyt = false;       // Kredyt follows in the stream
  bool MaAmortyzacje = false;  // Amortyzacja follows in the stream
  // Kept and written back as read; zero in a new car.
  std::array<unsigned char, RozmiarRezerwySamochodu> Rezerwa{};
  // The car owns its lists and their entries. Lista1, Lista2 and Lista5 are reserved:
  // written empty here, kept as read.
  std::unique_ptr<tQpdList> Lista1;
  std::unique_ptr<tQpdList> Lista2;
  std::unique_ptr<tQpdList> Przejazdy;  // TStalaTrasa, in order of entry
  std::unique_ptr<tQpdList> Koszty;     // TKosztSamochodu, in order of entry
  std::unique_ptr<tQpdList> Lista5;
  BlokNaZadanie<RozmiarDanychKredytu> Kredyt;           // zeros while MaKredyt is false
  BlokNaZadanie<RozmiarDanychAmortyzacji> Amortyzacja;  // zeros while MaAmortyzacje is false

  TSamochod();
  ~TSamochod() override;

  void Load(tQpdStream& strumien) override;
  void Store(tQpdStream& strumien) const override;
  std::string ExportString(char separator) const override;
  std::string ExportTitleString(char separator) const override;
  void PodajPola(OdbiorcaPol& odbiorca) const override;
  // The register data and the parties; the lists, flags, reserved bytes and blocks stay.
  void CopyFrom(const TqpdGenericItem* inny) override;
  bool Equals(const TqpdGenericItem* inny) const override;
};

// "registration - make and model".
std::string OpisSamochodu(const TSamochod& samochod);

// A registration number as one number however it is spaced: capitals, without spaces and
// hyphens ("wx 1234-a" and "WX1234A" are one car).
std::string KluczNumeruRejestracyjnego(const std::string& numer);

}  // namespace drogowid
