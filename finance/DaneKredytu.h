#pragma once
// The loan block of a car: 38764 bytes stored byte for byte in the car record. The class
// is a typed view over exactly those bytes (little-endian); copying it copies the whole
// block, the reserved bytes included.

#include <array>
#include <cstddef>
#include <cstdint>

namespace drogowid {

// One instalment. Only these fields are written; the reserved bytes keep what they held.
struct TRataKredytu {
  double data = 0;      // due date
  int32_t dni = 0;      // days from the credit date
  int64_t kapital = 0;  // money
  int64_t odsetki = 0;  // money
};

class TDaneKredytu {
 public:
  static constexpr size_t kRozmiar = 38764;
  static constexpr int kMiejscNaRaty = 601;
  static constexpr int kMaksRat = 500;
  using Bajty = std::array<unsigned char, kRozmiar>;

  TDaneKredytu() : b_{} {}
  explicit TDaneKredytu(const Bajty& bajty) : b_(bajty) {}

  const Bajty& bajty() const { return b_; }
  Bajty& bajty() { return b_; }

  int64_t Suma() const;  // P, money
  void UstawSume(int64_t kwota);
  int64_t Oplata() const;  // money
  void UstawOplate(int64_t kwota);
  int64_t ProcentProwizji() const;  // per cent × 10000
  void UstawProcentProwizji(int64_t procent);
  int64_t Prowizja() const;  // money
  void UstawProwizje(int64_t kwota);
  int32_t IloscRat() const;
  void UstawIloscRat(int32_t n);
  double DataKredytu() const;
  void UstawDateKredytu(double data);
  bool Przeliczony() const;
  void UstawPrzeliczony(bool jest);

  // The number of instalments worth reading: the stored count, bounded by the block.
  int LiczbaRat() const;
  // Entries 1 to kMiejscNaRaty; another number throws std::out_of_range.
  TRataKredytu Rata(int k) const;
  void UstawRate(int k, const TRataKredytu& rata);

  friend bool operator==(const TDaneKredytu&, const TDaneKredytu&) = default;

 private:
  Bajty b_;
};

}  // namespace drogowid
