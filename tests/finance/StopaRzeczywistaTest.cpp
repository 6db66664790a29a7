#include "finance/StopaRzeczywista.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "base/Daty.h"
#include "base/Wyjatek.h"
#include "finance/KalkulatorKredytu.h"

namespace drogowid {
namespace {

// Computes the loan and checks that the search of the calculator stopped at the very
// grid point that trying every step in turn reaches. Returns that step.
std::optional<int64_t> PorownajZeSkanem(const ParametryKredytu& p) {
  KalkulatorKredytu k;
  k.parametry = p;
  try {
    k.Przelicz();
  } catch (const Wyjatek&) {
    // Only the stop of the search itself still has payments to compare.
  }
  const auto& w = k.Przeplywy();
  if (w.kwoty.empty()) return std::nullopt;
  int obliczen = 0;
  const auto szukane = SzukajStopyRzeczywistej(w, &obliczen);
  const auto skan = SkanujStopeRzeczywista(w);
  EXPECT_EQ(szukane, skan) << "suma " << p.suma << " rat " << p.iloscRat << " procent " << p.procent
                           << " prowizja " << p.prowizja << " oplata " << p.oplata << " formula "
                           << static_cast<int>(p.formula);
  EXPECT_LE(obliczen, 40);
  EXPECT_EQ(k.Blok().Przeliczony(), szukane.has_value());
  return skan;
}

ParametryKredytu Kredyt(FormulaSplaty formula, double suma, double raty, double procent,
                        double prowizja, double oplata, double data, double latPrzestepnych = 0) {
  ParametryKredytu p;
  p.formula = formula;
  p.suma = suma;
  p.iloscRat = raty;
  p.procent = procent;
  p.prowizja = prowizja;
  p.oplata = oplata;
  p.data = data;
  p.latPrzestepnych = latPrzestepnych;
  return p;
}

TEST(StopaRzeczywista, ExamplesGiveTheScansGridPoint) {
  const double czerwiec = KodujDate(2002, 6, 23);
  EXPECT_EQ(PorownajZeSkanem(Kredyt(FormulaSplaty::Malejace, 1000, 12, 18.5, 2, 18, czerwiec)),
            29589);
  EXPECT_EQ(PorownajZeSkanem(Kredyt(FormulaSplaty::Stale, 1000, 12, 18.5, 2, 18, czerwiec)), 29330);
  EXPECT_EQ(PorownajZeSkanem(Kredyt(FormulaSplaty::Linia, 1000, 12, 18.5, 2, 18, czerwiec)), 25318);
  EXPECT_EQ(
      PorownajZeSkanem(Kredyt(FormulaSplaty::Stale, 10000, 24, 12, 2.5, 0, KodujDate(2002, 1, 31))),
      15756);  // the commission of 2,5 % whole: 250 zł
}

TEST(StopaRzeczywista, FeesTakingNearlyTheWholeSumStopAtTheBound) {
  // 999 zł of fees on 1000 zł: the rate would be far above 1000 % a year.
  const auto p = Kredyt(FormulaSplaty::Malejace, 1000, 1, 10, 0, 999, KodujDate(2020, 3, 1));
  EXPECT_EQ(PorownajZeSkanem(p), std::nullopt);
  KalkulatorKredytu k;
  k.parametry = p;
  EXPECT_THROW(k.Przelicz(), Wyjatek);
  EXPECT_FALSE(k.Blok().Przeliczony());
}

TEST(StopaRzeczywista, RandomLoansGiveTheScansGridPoint) {
  std::mt19937 los(20021223);
  auto rownomiernie = [&](double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(los);
  };
  const FormulaSplaty formuly[] = {FormulaSplaty::Malejace, FormulaSplaty::Stale,
                                   FormulaSplaty::Linia};
  int porownanych = 0;
  for (int i = 0; i < 200; ++i) {
    // Short loans are common, long ones costly to scan: instalments spread on a log scale.
    const int raty =
        static_cast<int>(std::exp(rownomiernie(0, std::log(500.0)))) + (i % 40 == 0 ? 500 : 0);
    const double suma =
        std::round(std::exp(rownomiernie(std::log(100.0), std::log(2e6))) * 100) / 100;
    const double procent = std::round(rownomiernie(0.5, 30) * 100) / 100;
    const double prowizja = std::round(rownomiernie(0, 6) * 10) / 10;
    const double oplata = std::round(rownomiernie(0, suma * 0.05) * 100) / 100;
    const double data =
        KodujDate(1995 + i % 40, 1 + i % 12, 1 + (i * 7) % 31 % 28 + (i % 5 == 0 ? 3 : 0));
    const auto p =
        Kredyt(formuly[i % 3], suma, std::min(raty, 500), procent, prowizja, oplata, data, i % 4);
    if (PorownajZeSkanem(p)) ++porownanych;
  }
  EXPECT_GT(porownanych, 180);
}

}  // namespace
}  // namespace drogowid
