#include "finance/StopaRzeczywista.h"

#include <algorithm>
#include <cmath>

namespace drogowid {
namespace {

constexpr long double kKrok = 0.00001L;
constexpr long double kTolerancja = 0.001L;

}  // namespace

long double NadwyzkaWartosciBiezacej(const PrzeplywyKredytu& p, long double k,
                                     long double* pochodna) {
  // The powers are taken in double: they dominate the cost, and the sums and the
  // comparison keep extended precision.
  const double x = static_cast<double>(1.0L + k * kKrok);
  long double pv = 0;
  long double dpv = 0;
  const size_t n = std::min(p.kwoty.size(), p.dni.size());
  for (size_t j = 0; j < n; ++j) {
    const double wykladnik = static_cast<double>(p.dni[j] / p.rok);
    const long double wyraz = p.kwoty[j] / static_cast<long double>(std::pow(x, wykladnik));
    pv += wyraz;
    if (pochodna) dpv -= wykladnik * wyraz / x;
  }
  if (pochodna) *pochodna = dpv * kKrok;
  return pv - p.suma - kTolerancja;
}

std::optional<int64_t> SzukajStopyRzeczywistej(const PrzeplywyKredytu& p, int* obliczen) {
  int licznik = 0;
  auto g = [&](long double k, long double* d = nullptr) {
    ++licznik;
    return NadwyzkaWartosciBiezacej(p, k, d);
  };
  auto wynik = [&](std::optional<int64_t> k) {
    if (obliczen) *obliczen = licznik;
    return k;
  };

  if (g(static_cast<long double>(kMaksKrokStopy)) > 0) return wynik(std::nullopt);
  // Invariant: every k <= dol is above the condition (k = 0 is never an answer), and
  // gora satisfies it.
  int64_t dol = 0;
  int64_t gora = kMaksKrokStopy;

  // Newton's steps from the left: the present value is convex in X, so each step stays
  // below the root; they only narrow the bracket and give a first guess.
  long double x = 0;
  for (int i = 0; i < 60; ++i) {
    long double d = 0;
    const long double gx = g(x, &d);
    if (!(gx > 0)) {
      gora = std::min<int64_t>(gora, std::max<int64_t>(1, static_cast<int64_t>(std::ceil(x))));
      break;
    }
    dol = std::max<int64_t>(dol, static_cast<int64_t>(std::floor(x)));
    if (!(d < 0)) break;
    const long double krok = -gx / d;
    if (!std::isfinite(krok) || x + krok >= static_cast<long double>(gora)) break;
    x += krok;
    if (krok < 0.001L) break;
  }

  // On the grid: the guess and its neighbour first, then halving.
  int64_t proba = static_cast<int64_t>(std::ceil(x));
  for (int i = 0; gora - dol > 1; ++i) {
    proba = std::clamp<int64_t>(proba, dol + 1, gora - 1);
    const int64_t k = i < 2 ? proba : dol + (gora - dol) / 2;
    if (g(static_cast<long double>(k)) > 0) {
      dol = k;
      proba = k + 1;
    } else {
      gora = k;
      proba = k - 1;
    }
  }
  return wynik(gora);
}

std::optional<int64_t> SkanujStopeRzeczywista(const PrzeplywyKredytu& p, int64_t limit) {
  for (int64_t k = 1; k <= limit; ++k)
    if (NadwyzkaWartosciBiezacej(p, static_cast<long double>(k)) <= 0) return k;
  return std::nullopt;
}

}  // namespace drogowid
