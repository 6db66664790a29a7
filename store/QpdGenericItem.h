#pragma once
// Generic items: records made of fixed groups of texts, integers, amounts, flags and
// dates, to which each record class gives meanings by index.
//
// Body in the stream: the texts of Str one by one as counted texts, then Int, Cur,
// Bool and Date as raw blocks; a mega or big item follows with its own five groups the
// same way. A default TqpdGenericItem is 253 bytes.

#include <array>
#include <cstdint>
#include <string>

#include "store/GrupaTekstow.h"
#include "store/QpdObject.h"

namespace drogowid {

class TqpdGenericItem : public tQpdObject {
 public:
  static constexpr size_t Rozmiar = 11;

  GrupaTekstow<Rozmiar> Str;
  std::array<int32_t, Rozmiar> Int{};
  std::array<int64_t, Rozmiar> Cur{};  // 1/10000 zł
  std::array<bool, Rozmiar> Bool{};
  std::array<double, Rozmiar> Date{};

  void Load(tQpdStream& strumien) override;
  void Store(tQpdStream& strumien) const override;
  std::string ExportString(char separator) const override;
  std::string ExportTitleString(char separator) const override;
  // Line breaks (CR LF) become "|" for a TAB separator, a TAB for any other.
  void NormalizeExportString(std::string& tekst, char separator) const override;
  void PodajPola(OdbiorcaPol& odbiorca) const override;

  // The body of this one object in a file of its own (no class number). False on any
  // failure; LoadFromFile then creates a missing file with the current content.
  virtual bool LoadFromFile(const std::string& nazwaPliku);
  virtual bool SaveToFile(const std::string& nazwaPliku);
  // Copies every group both classes have; null empties the base groups.
  virtual void CopyFrom(const TqpdGenericItem* inny);
  // Texts equal ignoring letter case, everything else exactly; false for null.
  virtual bool Equals(const TqpdGenericItem* inny) const;
};

class tQpdMegaItem : public TqpdGenericItem {
 public:
  static constexpr size_t RozmiarM = 251;

  GrupaTekstow<RozmiarM> MStr;
  std::array<int32_t, RozmiarM> MInt{};
  std::array<int64_t, RozmiarM> MCur{};
  std::array<bool, RozmiarM> MBool{};
  std::array<double, RozmiarM> MDate{};

  void Load(tQpdStream& strumien) override;
  void Store(tQpdStream& strumien) const override;
  std::string ExportString(char separator) const override;
  std::string ExportTitleString(char separator) const override;
  void PodajPola(OdbiorcaPol& odbiorca) const override;
  void CopyFrom(const TqpdGenericItem* inny) override;
  bool Equals(const TqpdGenericItem* inny) const override;
};

class tQpdBigItem : public TqpdGenericItem {
 public:
  static constexpr size_t RozmiarB = 31;

  GrupaTekstow<RozmiarB> BStr;
  std::array<int32_t, RozmiarB> BInt{};
  std::array<int64_t, RozmiarB> BCur{};
  std::array<bool, RozmiarB> BBool{};
  std::array<double, RozmiarB> BDate{};

  void Load(tQpdStream& strumien) override;
  void Store(tQpdStream& strumien) const override;
  std::string ExportString(char separator) const override;
  std::string ExportTitleString(char separator) const override;
  void PodajPola(OdbiorcaPol& odbiorca) const override;
  void CopyFrom(const TqpdGenericItem* inny) override;
  bool Equals(const TqpdGenericItem* inny) const override;
};

// One export element as ExportString writes it (empty for an empty value).
std::string EksportKwoty(int64_t kwota);  // rounded to grosze, shortest form, ","
std::string EksportDaty(double data);     // "yyyy-mm-dd"

}  // namespace drogowid
