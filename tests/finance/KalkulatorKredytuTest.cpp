#include "finance/KalkulatorKredytu.h"

#include <gtest/gtest.h>

#include "app/Daty.h"
#include "app/Kodowanie.h"
#include "app/Wyjatek.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

std::string U(const std::string& cp1250) {
  return Cp1250NaUtf8(cp1250);
}

ParametryKredytu Przyklad(FormulaSplaty formula) {
  ParametryKredytu p;
  p.suma = 1000;
  p.iloscRat = 12;
  p.procent = 18.5;
  p.prowizja = 2;
  p.oplata = 18;
  p.data = KodujDate(2002, 6, 23);
  p.formula = formula;
  return p;
}

struct Oczekiwane {
  FormulaSplaty formula;
  int64_t kapital1, odsetki1, kapitalN, odsetkiN;
  const char* stopa;
  const char* koszt;
  const char* procent;
};

class PrzykladyKredytu : public ::testing::TestWithParam<Oczekiwane> {};

TEST_P(PrzykladyKredytu, FiguresToTheCent) {
  const auto& o = GetParam();
  test::ZegarTestowy zegar(KodujDate(2002, 6, 20));
  KalkulatorKredytu k;
  k.parametry = Przyklad(o.formula);
  k.Przelicz();
  const auto& b = k.Blok();
  EXPECT_TRUE(b.Przeliczony());
  EXPECT_EQ(b.Prowizja(), 200000);
  EXPECT_EQ(U(k.lbProwizja), "20,00 zł");
  EXPECT_EQ(U(k.lbDoWziecia), "suma do wypłaty: 962,00 zł");
  EXPECT_EQ(U(k.lbKredytProcent), "efektywne: 20,15%, miesięczne 1,54%");
  EXPECT_EQ(b.Rata(1).data, KodujDate(2002, 7, 23));
  EXPECT_EQ(b.Rata(1).dni, 30);
  EXPECT_EQ(b.Rata(1).kapital, o.kapital1);
  EXPECT_EQ(b.Rata(1).odsetki, o.odsetki1);
  EXPECT_EQ(b.Rata(12).data, KodujDate(2003, 6, 23));
  EXPECT_EQ(b.Rata(12).dni, 365);
  if (o.kapitalN >= 0) {
    EXPECT_EQ(b.Rata(12).kapital, o.kapitalN);
    EXPECT_EQ(b.Rata(12).odsetki, o.odsetkiN);
  }
  EXPECT_EQ(U(k.lbStopaRzeczywista), o.stopa);
  EXPECT_EQ(U(k.lbKosztCalkowity), o.koszt);
  EXPECT_EQ(U(k.lbKosztCalkProc), o.procent);
  EXPECT_TRUE(k.siatkaWidoczna);
  ASSERT_EQ(k.siatka.size(), 14u);
  EXPECT_EQ(U(k.siatka[1][1]), "23-07-2002");
  EXPECT_EQ(U(k.siatka[1][2]), "30");
}

INSTANTIATE_TEST_SUITE_P(Czesc, PrzykladyKredytu,
                         ::testing::Values(Oczekiwane{FormulaSplaty::Malejace, 833333, 154167,
                                                      833333, 12847, "29,59 %", "138,21 zł",
                                                      "13,82 %"},
                                           Oczekiwane{FormulaSplaty::Stale, 765015, 154167, -1, -1,
                                                      "29,33 %", "141,02 zł", "14,1 %"},
                                           Oczekiwane{FormulaSplaty::Linia, 0, 154167, 10000000,
                                                      154167, "25,32 %", "223,00 zł", "22,3 %"}));

}  // namespace
}  // namespace drogowid
