#include "finance/DaneKredytu.h"

#include <stdexcept>
#include <string>

#include "finance/BajtyLE.h"

namespace drogowid {
namespace {

using finanse::CzytajLE;
using finanse::ZapiszLE;

constexpr size_t kSuma = 0;
constexpr size_t kOplata = 8;
constexpr size_t kProcent = 16;
constexpr size_t kProwizja = 24;
constexpr size_t kIlosc = 32;
constexpr size_t kData = 36;
constexpr size_t kPrzeliczony = 44;
constexpr size_t kRaty = 48;
constexpr size_t kRozmiarRaty = 64;
constexpr size_t kRataData = 0;
constexpr size_t kRataDni = 16;
constexpr size_t kRataKapital = 20;
constexpr size_t kRataOdsetki = 28;

static_assert(kRaty + TDaneKredytu::kMiejscNaRaty * kRozmiarRaty + 252 == TDaneKredytu::kRozmiar);

size_t PozycjaRaty(int k) {
  if (k < 1 || k > TDaneKredytu::kMiejscNaRaty)
    throw std::out_of_range("TDaneKredytu: rata " + std::to_string(k));
  return kRaty + static_cast<size_t>(k - 1) * kRozmiarRaty;
}

}  // namespace

int64_t TDaneKredytu::Suma() const {
  return CzytajLE<int64_t>(&b_[kSuma]);
}
void TDaneKredytu::UstawSume(int64_t kwota) {
  ZapiszLE(&b_[kSuma], kwota);
}
int64_t TDaneKredytu::Oplata() const {
  return CzytajLE<int64_t>(&b_[kOplata]);
}
void TDaneKredytu::UstawOplate(int64_t kwota) {
  ZapiszLE(&b_[kOplata], kwota);
}
int64_t TDaneKredytu::ProcentProwizji() const {
  return CzytajLE<int64_t>(&b_[kProcent]);
}
void TDaneKredytu::UstawProcentProwizji(int64_t procent) {
  ZapiszLE(&b_[kProcent], procent);
}
int64_t TDaneKredytu::Prowizja() const {
  return CzytajLE<int64_t>(&b_[kProwizja]);
}
void TDaneKredytu::UstawProwizje(int64_t kwota) {
  ZapiszLE(&b_[kProwizja], kwota);
}
int32_t TDaneKredytu::IloscRat() const {
  return CzytajLE<int32_t>(&b_[kIlosc]);
}
void TDaneKredytu::UstawIloscRat(int32_t n) {
  ZapiszLE(&b_[kIlosc], n);
}
double TDaneKredytu::DataKredytu() const {
  return CzytajLE<double>(&b_[kData]);
}
void TDaneKredytu::UstawDateKredytu(double data) {
  ZapiszLE(&b_[kData], data);
}
bool TDaneKredytu::Przeliczony() const {
  return b_[kPrzeliczony] != 0;
}
void TDaneKredytu::UstawPrzeliczony(bool jest) {
  b_[kPrzeliczony] = jest ? 1 : 0;
}

int TDaneKredytu::LiczbaRat() const {
  const int32_t n = IloscRat();
  if (n < 0) return 0;
  return n > kMaksRat ? kMaksRat : n;
}

TRataKredytu TDaneKredytu::Rata(int k) const {
  const unsigned char* p = &b_[PozycjaRaty(k)];
  return {CzytajLE<double>(p + kRataData), CzytajLE<int32_t>(p + kRataDni),
          CzytajLE<int64_t>(p + kRataKapital), CzytajLE<int64_t>(p + kRataOdsetki)};
}

void TDaneKredytu::UstawRate(int k, const TRataKredytu& rata) {
  unsigned char* p = &b_[PozycjaRaty(k)];
  ZapiszLE(p + kRataData, rata.data);
  ZapiszLE(p + kRataDni, rata.dni);
  ZapiszLE(p + kRataKapital, rata.kapital);
  ZapiszLE(p + kRataOdsetki, rata.odsetki);
}

}  // namespace drogowid
