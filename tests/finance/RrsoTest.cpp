#include "finance/Rrso.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "finance/KalkulatorKredytu.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

std::string U(const std::string& cp1250) {
  return Cp1250NaUtf8(cp1250);
}

TEST(Rrso, WholeYearsForwardThenDaysOfTheRunningYear) {
  struct Przypadek {
    double od, data;
    long double lata;
  } przypadki[] = {
      {KodujDate(2002, 6, 23), KodujDate(2002, 7, 23), 30.0L / 365},
      {KodujDate(2002, 6, 23), KodujDate(2003, 6, 23), 1},
      // The running year holds 29 February: its days are 1/366 of a year.
      {KodujDate(2024, 2, 15), KodujDate(2024, 3, 15), 29.0L / 366},
      {KodujDate(2023, 2, 15), KodujDate(2023, 3, 15), 28.0L / 365},
      {KodujDate(2023, 12, 31), KodujDate(2024, 1, 10), 10.0L / 366},
      // The loan day after 29 February: its running year holds none, though 2020 is a
      // leap year (the lender's example).
      {KodujDate(2020, 4, 10), KodujDate(2020, 5, 10), 30.0L / 365},
      // A year from 29 February is 28 February.
      {KodujDate(2020, 2, 29), KodujDate(2021, 2, 28), 1},
      {KodujDate(2020, 2, 29), KodujDate(2024, 2, 29), 4},
      // Two years forward is 31 January 2022: 29 days of a running year without 29 Feb.
      {KodujDate(2020, 1, 31), KodujDate(2022, 3, 1), 2 + 29.0L / 365},
      {KodujDate(2020, 1, 31) + 0.75, KodujDate(2020, 1, 31), 0},
  };
  for (const auto& p : przypadki)
    EXPECT_NEAR(static_cast<double>(LataOd(p.od, p.data)), static_cast<double>(p.lata), 1e-15)
        << DataKrotko(p.od) << " " << DataKrotko(p.data);
}

TEST(Rrso, TextHasTwoDecimalsRoundedHalfUp) {
  EXPECT_EQ(U(TekstRrso(0.219449L)), "21,94 %");
  EXPECT_EQ(U(TekstRrso(0.219451L)), "21,95 %");
  EXPECT_EQ(U(TekstRrso(0)), "0,00 %");
  EXPECT_EQ(U(TekstRrso(12345.6789L)), "1\u00a0234\u00a0567,89 %");
  EXPECT_EQ(U(TekstRrso(3.9e48L)), "ponad 1\u00a0000\u00a0000\u00a0000\u00a0000 %");
}

// Expected figures from tests/finance/rrso_niezalezne.py: the payments rebuilt in Python,
// time by Python's calendar, the equation solved by mpmath (Anderson's method, 50 digits)
// in ln(1 + X). For the 2002 loans, where no leap day falls, X equals the spreadsheet
// XIRR (days / 365); for the 2024 loan and the 500 instalments it does not
// (28,30 % and 7,868 % there).
struct PrzykladRrso {
  const char* nazwa;
  double suma, raty, procent, prowizja, oplata;
  FormulaSplaty formula;
  double data;
  long double x;
  const char* tekst;
};

class PrzykladyRrso : public ::testing::TestWithParam<PrzykladRrso> {};

TEST_P(PrzykladyRrso, AgreesWithTheIndependentSolution) {
  const auto& o = GetParam();
  KalkulatorKredytu k;
  k.parametry.suma = o.suma;
  k.parametry.iloscRat = o.raty;
  k.parametry.procent = o.procent;
  k.parametry.prowizja = o.prowizja;
  k.parametry.oplata = o.oplata;
  k.parametry.formula = o.formula;
  k.parametry.data = o.data;
  try {
    k.Przelicz();
  } catch (const Wyjatek&) {
    // The calculator's own rate may stop at its bound; the rate of charge is shown.
  }
  const auto x = ObliczRrso(k.Przeplywy(), o.data);
  ASSERT_TRUE(x.has_value());
  EXPECT_NEAR(static_cast<double>(*x / o.x), 1.0, 1e-12);
  EXPECT_EQ(U(k.lbRrso), o.tekst);
}

INSTANTIATE_TEST_SUITE_P(
    Kredyty, PrzykladyRrso,
    ::testing::Values(
        PrzykladRrso{"malejace", 1000, 12, 18.5, 2, 18, FormulaSplaty::Malejace,
                     KodujDate(2002, 6, 23), 0.29588771818928501306L, "29,59 %"},
        PrzykladRrso{"stale", 1000, 12, 18.5, 2, 18, FormulaSplaty::Stale, KodujDate(2002, 6, 23),
                     0.29329789340412040132L, "29,33 %"},
        PrzykladRrso{"linia", 1000, 12, 18.5, 2, 18, FormulaSplaty::Linia, KodujDate(2002, 6, 23),
                     0.25317581507919288143L, "25,32 %"},
        PrzykladRrso{"obciete_dni", 10000, 24, 12, 2.5, 0, FormulaSplaty::Stale,
                     KodujDate(2002, 1, 31), 0.15755805159949995381L, "15,76 %"},
        PrzykladRrso{"jedna_rata_rok_przestepny", 1000, 1, 24, 0, 0, FormulaSplaty::Linia,
                     KodujDate(2024, 2, 15), 0.28392631103615076193L, "28,39 %"},
        PrzykladRrso{"jedna_rata", 1000, 1, 10, 0, 0, FormulaSplaty::Stale, KodujDate(2024, 2, 15),
                     0.11041810417951271423L, "11,04 %"},
        PrzykladRrso{"oplaty_95_procent", 1000, 12, 18.5, 90, 50, FormulaSplaty::Stale,
                     KodujDate(2002, 6, 23), 284834.77110626760968L, "28\u00a0483\u00a0477,11 %"},
        PrzykladRrso{"zostaje_grosz", 1000, 12, 18.5, 99, 9.99, FormulaSplaty::Malejace,
                     KodujDate(2002, 6, 23), 3.9864845916998929372e+48L,
                     "ponad 1\u00a0000\u00a0000\u00a0000\u00a0000 %"},
        PrzykladRrso{"500_rat", 100000, 500, 7.5, 1, 100, FormulaSplaty::Stale,
                     KodujDate(2020, 1, 31), 0.078746390130914359483L, "7,87 %"}),
    [](const auto& przyklad) { return std::string(przyklad.param.nazwa); });

// A lender's published representative example (2 000 zł, 20 zł + 120 zł up front, 3,99 %,
// 11 × 170,30 zł and 170,28 zł), calculated on 10 April 2020, the first instalment on
// 10 May 2020: the lender's 19,21 %, the independent figure of rrso_niezalezne.py,
// printed with two decimals and the time counting beside it.
TEST(Rrso, LendersExampleToTheHundredth) {
  PrzeplywyKredytu p;
  p.suma = 2000;
  p.kwoty = {140};
  p.dni = {0};
  const double od = KodujDate(2020, 4, 10);
  for (int k = 1; k <= 12; ++k) {
    p.kwoty.push_back(k < 12 ? 170.30L : 170.28L);
    p.dni.push_back(static_cast<int>(DodajMiesiace(k, od) - od));
  }
  const auto x = ObliczRrso(p, od);
  ASSERT_TRUE(x.has_value());
  EXPECT_NEAR(static_cast<double>(*x), 0.19212149342414772097, 1e-12);
  EXPECT_EQ(U(TekstRrso(*x)), "19,21 %");

  KalkulatorKredytu k;
  k.parametry.suma = 2000;
  k.parametry.procent = 3.99;
  k.parametry.prowizja = 1;
  k.parametry.oplata = 120;
  k.parametry.formula = FormulaSplaty::Stale;
  k.parametry.data = od;
  k.Przelicz();
  const std::string i = U(k.TekstInformacji());
  EXPECT_NE(i.find("\r\nRRSO: " + U(k.lbRrso) + "\r\nCzas liczony od dnia udzielenia"),
            std::string::npos)
      << i;
}

// Full precision, not a grid: at the rate found the discounted payments meet the amount
// paid out to within rounding, whatever the loan.
TEST(Rrso, RandomLoansBalanceTheEquation) {
  std::mt19937 los(14);
  auto z = [&](double od, double dolaczniePrzez) {
    return od + std::uniform_real_distribution<double>(0, dolaczniePrzez)(los);
  };
  int sprawdzonych = 0;
  for (int i = 0; i < 300; ++i) {
    KalkulatorKredytu k;
    k.parametry.suma = z(100, 200000);
    k.parametry.iloscRat = std::floor(z(1, 120));
    k.parametry.procent = z(0.5, 40);
    k.parametry.prowizja = z(0, 30);
    k.parametry.oplata = z(0, 500);
    k.parametry.formula = static_cast<FormulaSplaty>(i % 3);
    k.parametry.data = std::floor(z(KodujDate(1999, 1, 1), 9000));
    try {
      k.Przelicz();
    } catch (const Wyjatek&) {
    }
    const auto& p = k.Przeplywy();
    const auto x = ObliczRrso(p, k.parametry.data);
    if (!x) continue;
    long double zdyskontowane = 0;
    for (size_t j = 1; j < p.kwoty.size(); ++j)
      zdyskontowane +=
          p.kwoty[j] / std::pow(1 + *x, LataOd(k.parametry.data, k.parametry.data + p.dni[j]));
    const long double doWyplaty = p.suma - p.kwoty[0];
    EXPECT_NEAR(static_cast<double>(zdyskontowane / doWyplaty), 1.0, 1e-12) << i;
    ++sprawdzonych;
  }
  EXPECT_GT(sprawdzonych, 250);
}

TEST(Rrso, FeesTakingTheWholeSumLeaveNoRate) {
  KalkulatorKredytu k;
  k.parametry.suma = 1000;
  k.parametry.prowizja = 98;
  k.parametry.oplata = 20;
  k.parametry.data = KodujDate(2002, 6, 23);
  EXPECT_THROW(k.Przelicz(), Wyjatek);  // the calculator's own bound
  EXPECT_FALSE(ObliczRrso(k.Przeplywy(), k.parametry.data).has_value());
  EXPECT_EQ(k.lbRrso, "(---)");
}

TEST(Rrso, AStopClearsThePreviousRate) {
  KalkulatorKredytu k;
  k.parametry.data = KodujDate(2002, 6, 23);
  k.Przelicz();
  EXPECT_EQ(U(k.lbRrso), "29,59 %");
  k.parametry.suma = 0;
  EXPECT_THROW(k.Przelicz(), Wyjatek);
  EXPECT_EQ(k.lbRrso, "(---)");
}

}  // namespace
}  // namespace drogowid
