#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "finance/KalkulatorKredytu.h"
#include "support/UruchomCli.h"

namespace drogowid {
namespace {

// The arguments, split at blanks.
test::WynikCli Uruchom(const std::string& argumenty) {
  std::vector<std::string> a;
  std::istringstream strumien(argumenty);
  for (std::string s; strumien >> s;) a.push_back(s);
  return test::UruchomCli(a);
}

TEST(PoleceniaFinansow, LoanPrintsWhatTheWindowCopies) {
  if (!std::getenv("DROGOWID_CLI")) GTEST_SKIP() << "DROGOWID_CLI not set";
  const auto w = Uruchom(
      "kredyt --suma 1000 --raty 12 --procent 18,5 --prowizja 2 --oplata 18 --data 2002-06-23 "
      "--formula stale --lata-przestepne 0");
  EXPECT_EQ(w.kod, 0);
  KalkulatorKredytu k;
  k.parametry.suma = 1000;
  k.parametry.iloscRat = 12;
  k.parametry.procent = 18.5;
  k.parametry.prowizja = 2;
  k.parametry.oplata = 18;
  k.parametry.data = KodujDate(2002, 6, 23);
  k.parametry.formula = FormulaSplaty::Stale;
  k.Przelicz();
  // The clipboard text, the rate of charge among the information.
  EXPECT_EQ(w.wyjscie, Cp1250NaUtf8(k.TekstDoSchowka()));
  EXPECT_NE(w.wyjscie.find("\r\nRRSO: 29,33 %\r\n"), std::string::npos);
  EXPECT_NE(w.wyjscie.find("Obliczona stopa rzeczywista: 29,33 %"), std::string::npos);

  // Past the calculator's own bound the rate of charge is still printed.
  const auto ponad = Uruchom(
      "kredyt --suma 1000 --raty 12 --procent 18,5 --prowizja 90 --oplata 50 --data 2002-06-23 "
      "--formula stale");
  EXPECT_EQ(ponad.kod, 1);
  EXPECT_EQ(ponad.wyjscie.rfind("RRSO: 28\u00a0483\u00a0477,11 %\n", 0), 0u) << ponad.wyjscie;

  const auto stop = Uruchom(
      "kredyt --suma 100 --raty 12 --procent 18.5 --prowizja 2 --oplata 150 --data 2002-06-23 "
      "--formula linia");
  EXPECT_EQ(stop.kod, 1);
  EXPECT_EQ(stop.wyjscie, "Opłaty przekroczyły sumę kredytu!\n");
  EXPECT_EQ(Uruchom("kredyt --suma 100").kod, 2);
  // The sign of a negative sum is not dropped: no schedule for +10 000.
  const auto ujemna = Uruchom(
      "kredyt --suma -10000 --raty 12 --procent 18,5 --prowizja 2 --oplata 18 --data 2002-06-23 "
      "--formula stale");
  EXPECT_EQ(ujemna.kod, 1);
  EXPECT_EQ(ujemna.wyjscie, "Suma kredytu nie może być ujemna!\n");
}

TEST(PoleceniaFinansow, DepreciationLines) {
  if (!std::getenv("DROGOWID_CLI")) GTEST_SKIP() << "DROGOWID_CLI not set";
  const auto w = Uruchom("amortyzacja --wartosc 1000 --miesiace 3 --od 2003-12-10");
  EXPECT_EQ(w.kod, 0);
  EXPECT_EQ(w.wyjscie,
            "1\t31-01-2004\t333,33 zł\t666,67 zł\n"
            "2\t29-02-2004\t333,33 zł\t333,34 zł\n"
            "3\t31-03-2004\t333,34 zł\t0,00 zł\n");
  EXPECT_EQ(Uruchom("amortyzacja --wartosc 1000 --miesiace 247 --od 2003-12-10").kod, 1);
  const auto ujemna = Uruchom("amortyzacja --wartosc -1000 --miesiace 3 --od 2003-12-10");
  EXPECT_EQ(ujemna.kod, 1);
  EXPECT_EQ(ujemna.wyjscie, "Wartość początkowa nie może być ujemna!\n");
  // The forms a date field takes; a day that does not exist is refused saying why.
  EXPECT_EQ(Uruchom("amortyzacja --wartosc 1000 --miesiace 3 --od 10.12.2003").wyjscie, w.wyjscie);
  const auto zla = Uruchom("amortyzacja --wartosc 1000 --miesiace 3 --od 2003-02-30");
  EXPECT_EQ(zla.kod, 2);
  EXPECT_EQ(zla.wyjscie.rfind("Data \"2003-02-30\" w polu \"--od\" jest niepoprawna", 0), 0u)
      << zla.wyjscie;
}

}  // namespace
}  // namespace drogowid
