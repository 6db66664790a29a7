#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "finance/KalkulatorKredytu.h"

namespace drogowid {
namespace {

struct Wynik {
  int kod = -1;
  std::string wyjscie;
};

// Runs drogowid-cli (its path comes from the build) with stderr joined to stdout.
Wynik Uruchom(const std::string& argumenty) {
  const char* cli = std::getenv("DROGOWID_CLI");
  if (!cli) return {};
  Wynik w;
  FILE* p = popen(("'" + std::string(cli) + "' " + argumenty + " 2>&1").c_str(), "r");
  if (!p) return w;
  char bufor[4096];
  size_t n = 0;
  while ((n = std::fread(bufor, 1, sizeof bufor, p)) > 0) w.wyjscie.append(bufor, n);
  const int stan = pclose(p);
  w.kod = WIFEXITED(stan) ? WEXITSTATUS(stan) : -1;
  return w;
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
  EXPECT_EQ(w.wyjscie, Cp1250NaUtf8(k.TekstDoSchowka()));
  EXPECT_NE(w.wyjscie.find("Obliczona stopa rzeczywista: 29,33 %"), std::string::npos);

  const auto stop = Uruchom(
      "kredyt --suma 100 --raty 12 --procent 18.5 --prowizja 2 --oplata 150 --data 2002-06-23 "
      "--formula linia");
  EXPECT_EQ(stop.kod, 1);
  EXPECT_EQ(stop.wyjscie, "Opłaty przekroczyły sumę kredytu!\n");
  EXPECT_EQ(Uruchom("kredyt --suma 100").kod, 2);
}

TEST(PoleceniaFinansow, DepreciationLines) {
  if (!std::getenv("DROGOWID_CLI")) GTEST_SKIP() << "DROGOWID_CLI not set";
  const auto w = Uruchom("amortyzacja --wartosc 1000 --miesiace 3 --od 2003-12-10");
  EXPECT_EQ(w.kod, 0);
  EXPECT_EQ(w.wyjscie,
            "1\t31-01-2004\t333,33 zł\t666,67 zł\n"
            "2\t29-02-2004\t333,33 zł\t333,33 zł\n"
            "3\t31-03-2004\t333,33 zł\t0,00 zł\n");
  EXPECT_EQ(Uruchom("amortyzacja --wartosc 1000 --miesiace 247 --od 2003-12-10").kod, 1);
  EXPECT_EQ(Uruchom("amortyzacja --wartosc 1000 --miesiace 3 --od 2003-02-30").kod, 2);
}

}  // namespace
}  // namespace drogowid
