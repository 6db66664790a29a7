#include "finance/Rrso.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"

namespace drogowid {
namespace {

// The same day and month `lat` years later; 29 February falls back to the 28th.
double LataNaprzod(double data, int lat) {
  int r = 0, m = 0, d = 0;
  DekodujDate(data, r, m, d);
  const int rok = r + lat;
  return KodujDate(rok, m, std::min(d, DniMiesiaca(rok, m)));
}

// ln(1 + X) is sought: the discounted payments fall as it grows, whatever the rate.
// Beyond this bound (1 + X above e^11000) a long double cannot hold the rate.
constexpr long double kMaksLogarytm = 11000;

}  // namespace

long double LataOd(double od, double data) {
  const double poczatek = std::floor(od);
  const double koniec = std::floor(data);
  if (!(koniec > poczatek)) return 0;
  int rOd = 0, mOd = 0, dOd = 0, r = 0, m = 0, d = 0;
  DekodujDate(poczatek, rOd, mOd, dOd);
  DekodujDate(koniec, r, m, d);
  int lat = r - rOd;
  while (lat > 0 && LataNaprzod(poczatek, lat) > koniec) --lat;
  // The days after the last anniversary are a part of the running year: 366 days when
  // it holds a 29 February, else 365.
  const double rocznica = LataNaprzod(poczatek, lat);
  const double nastepna = LataNaprzod(poczatek, lat + 1);
  return lat + static_cast<long double>(koniec - rocznica) / (nastepna - rocznica);
}

std::optional<long double> ObliczRrso(const PrzeplywyKredytu& p, double dataKredytu) {
  if (p.kwoty.empty() || p.dni.size() < p.kwoty.size()) return std::nullopt;
  const long double doWyplaty = p.suma - p.kwoty[0];
  struct Splata {
    long double kwota;
    long double lata;
  };
  std::vector<Splata> splaty;
  for (size_t j = 1; j < p.kwoty.size(); ++j) {
    if (p.kwoty[j] == 0) continue;
    splaty.push_back({p.kwoty[j], LataOd(dataKredytu, std::floor(dataKredytu) + p.dni[j])});
  }
  if (!(doWyplaty > 0) || splaty.empty()) return std::nullopt;

  // Discounted payments less the amount paid out, at ln(1 + X) = u; falls as u grows.
  auto nadwyzka = [&](long double u) {
    long double suma = -doWyplaty;
    for (const auto& s : splaty) suma += s.kwota * std::exp(-u * s.lata);
    return suma;
  };
  long double dol = 0, gora = 0;
  if (nadwyzka(0) > 0) {
    gora = 1;
    while (nadwyzka(gora) > 0) {
      dol = gora;
      gora *= 2;
      if (gora > kMaksLogarytm) return std::nullopt;
    }
  } else {
    dol = -1;
    while (!(nadwyzka(dol) > 0)) {
      gora = dol;
      dol *= 2;
      if (dol < -kMaksLogarytm) return std::nullopt;
    }
  }
  // Halving until the bracket holds no long double between its ends.
  for (;;) {
    const long double srodek = dol + (gora - dol) / 2;
    if (!(srodek > dol && srodek < gora)) break;
    (nadwyzka(srodek) > 0 ? dol : gora) = srodek;
  }
  const long double x = std::expm1(dol + (gora - dol) / 2);
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

std::string TekstRrso(long double x) {
  // Lenders publish the rate to two decimal places.
  const long double setne = std::floor(x * 10000 + 0.5L);
  if (std::fabs(setne) >= 1e14L) return "ponad " + Formatuj("%.0n", 1e12) + " %";
  return Formatuj("%.2n", static_cast<double>(setne) / 100) + " %";
}

std::string OpisCzasuRrso() {
  return cp(
      "Czas liczony od dnia udzielenia kredytu: pełne lata od tego dnia, a dni ponad nie jako "
      "część bieżącego roku (366 dni, gdy obejmuje on 29 lutego, inaczej 365).");
}

}  // namespace drogowid
