#pragma once
// The depreciation block of a car: 11100 bytes stored byte for byte in the car record.
// The class is a typed view over exactly those bytes (little-endian); copying it copies
// the whole block, the reserved bytes included.

#include <array>
#include <cstddef>
#include <cstdint>

namespace drogowid {

// One monthly write-off. Only these fields are written by the computation; the
// reserved bytes of the entry keep what they held.
struct TOdpisAmortyzacji {
  double data = 0;        // last day of a month
  int64_t kwota = 0;      // money
  int64_t pozostaje = 0;  // money still to be written off after this entry
  friend bool operator==(const TOdpisAmortyzacji&, const TOdpisAmortyzacji&) = default;
};

class TDaneAmortyzacji {
 public:
  static constexpr size_t kRozmiar = 11100;
  static constexpr int kMaksOdpisow = 246;
  using Bajty = std::array<unsigned char, kRozmiar>;

  TDaneAmortyzacji() : b_{} {}
  explicit TDaneAmortyzacji(const Bajty& bajty) : b_(bajty) {}

  const Bajty& bajty() const { return b_; }
  Bajty& bajty() { return b_; }

  double DataPoczatkowa() const;  // "W ewidencji od"
  void UstawDatePoczatkowa(double data);
  int64_t WartoscPoczatkowa() const;
  void UstawWartoscPoczatkowa(int64_t kwota);
  int32_t Miesiace() const;
  void UstawMiesiace(int32_t miesiace);
  bool MaHarmonogram() const;
  void UstawHarmonogram(bool jest);

  // The number of entries worth reading: the stored period, bounded by the block.
  int LiczbaOdpisow() const;
  // Entries 1 to kMaksOdpisow; another number throws std::out_of_range.
  TOdpisAmortyzacji Odpis(int k) const;
  void UstawOdpis(int k, const TOdpisAmortyzacji& odpis);

  // Zeros the whole block.
  void Wyczysc() { b_.fill(0); }

  friend bool operator==(const TDaneAmortyzacji&, const TDaneAmortyzacji&) = default;

 private:
  Bajty b_;
};

// The straight-line plan: `miesiace` equal write-offs of `wartosc` ÷ `miesiace` (money
// units, halves to even), each on the last day of a month, the first in the month after
// the month of `dataOd`. Below 2 months nothing is computed: the schedule is marked
// absent and false returned. A period longer than the block holds is refused with a
// message before anything is written.
bool PrzeliczAmortyzacje(TDaneAmortyzacji& blok, double dataOd, int64_t wartosc, int miesiace);

}  // namespace drogowid
