#include "finance/DaneAmortyzacji.h"

#include <stdexcept>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "finance/BajtyLE.h"
#include "finance/Pieniadze.h"

namespace drogowid {
namespace {

using finanse::CzytajLE;
using finanse::ZapiszLE;

constexpr size_t kData = 0;
constexpr size_t kWartosc = 8;
constexpr size_t kMiesiace = 16;
constexpr size_t kJest = 20;
constexpr size_t kOdpisy = 24;
constexpr size_t kRozmiarOdpisu = 44;
constexpr size_t kOdpisData = 0;
constexpr size_t kOdpisKwota = 16;
constexpr size_t kOdpisPozostaje = 24;

static_assert(kOdpisy + TDaneAmortyzacji::kMaksOdpisow * kRozmiarOdpisu + 252 ==
              TDaneAmortyzacji::kRozmiar);

size_t PozycjaOdpisu(int k) {
  if (k < 1 || k > TDaneAmortyzacji::kMaksOdpisow)
    throw std::out_of_range("TDaneAmortyzacji: odpis " + std::to_string(k));
  return kOdpisy + static_cast<size_t>(k - 1) * kRozmiarOdpisu;
}

}  // namespace

double TDaneAmortyzacji::DataPoczatkowa() const {
  return CzytajLE<double>(&b_[kData]);
}
void TDaneAmortyzacji::UstawDatePoczatkowa(double data) {
  ZapiszLE(&b_[kData], data);
}
int64_t TDaneAmortyzacji::WartoscPoczatkowa() const {
  return CzytajLE<int64_t>(&b_[kWartosc]);
}
void TDaneAmortyzacji::UstawWartoscPoczatkowa(int64_t kwota) {
  ZapiszLE(&b_[kWartosc], kwota);
}
int32_t TDaneAmortyzacji::Miesiace() const {
  return CzytajLE<int32_t>(&b_[kMiesiace]);
}
void TDaneAmortyzacji::UstawMiesiace(int32_t miesiace) {
  ZapiszLE(&b_[kMiesiace], miesiace);
}
bool TDaneAmortyzacji::MaHarmonogram() const {
  return b_[kJest] != 0;
}
void TDaneAmortyzacji::UstawHarmonogram(bool jest) {
  b_[kJest] = jest ? 1 : 0;
}

int TDaneAmortyzacji::LiczbaOdpisow() const {
  const int32_t n = Miesiace();
  if (n < 0) return 0;
  return n > kMaksOdpisow ? kMaksOdpisow : n;
}

TOdpisAmortyzacji TDaneAmortyzacji::Odpis(int k) const {
  const unsigned char* p = &b_[PozycjaOdpisu(k)];
  return {CzytajLE<double>(p + kOdpisData), CzytajLE<int64_t>(p + kOdpisKwota),
          CzytajLE<int64_t>(p + kOdpisPozostaje)};
}

void TDaneAmortyzacji::UstawOdpis(int k, const TOdpisAmortyzacji& odpis) {
  unsigned char* p = &b_[PozycjaOdpisu(k)];
  ZapiszLE(p + kOdpisData, odpis.data);
  ZapiszLE(p + kOdpisKwota, odpis.kwota);
  ZapiszLE(p + kOdpisPozostaje, odpis.pozostaje);
}

bool PrzeliczAmortyzacje(TDaneAmortyzacji& blok, double dataOd, int64_t wartosc, int miesiace) {
  if (miesiace < 2) {
    blok.UstawHarmonogram(false);
    return false;
  }
  if (miesiace > TDaneAmortyzacji::kMaksOdpisow)
    Blad(cp("Okres amortyzacji może wynosić najwyżej 246 miesięcy (20 lat i 6 miesięcy)!"));
  // A negative value would plan negative write-offs.
  if (wartosc < 0) Blad(cp("Wartość początkowa nie może być ujemna!"));
  blok.UstawHarmonogram(true);
  blok.UstawMiesiace(miesiace);
  blok.UstawDatePoczatkowa(dataOd);
  blok.UstawWartoscPoczatkowa(wartosc);

  // Whole grosze each month; the last month takes what is left, so the write-offs add
  // up to the value.
  const int64_t kwota = PodzielPolowyDoParzystej(wartosc, int64_t{miesiace} * 100) * 100;
  double kursor = PierwszyDzienMiesiaca(dataOd);
  int64_t suma = 0;
  for (int k = 1; k <= miesiace; ++k) {
    kursor = OstatniDzienMiesiaca(DodajMiesiace(1, kursor));
    const int64_t odpis = k < miesiace ? kwota : wartosc - suma;
    suma += odpis;
    blok.UstawOdpis(k, {kursor, odpis, wartosc - suma});
  }
  return true;
}

}  // namespace drogowid
