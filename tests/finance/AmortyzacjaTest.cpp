#include <gtest/gtest.h>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "finance/DaneAmortyzacji.h"
#include "finance/HarmonogramAmortyzacji.h"
#include "finance/Pieniadze.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

std::string U(const std::string& cp1250) {
  return Cp1250NaUtf8(cp1250);
}

TEST(DaneAmortyzacji, FieldsSitAtTheirOffsetsAndTheRestIsKept) {
  TDaneAmortyzacji::Bajty bajty;
  for (size_t i = 0; i < bajty.size(); ++i) bajty[i] = static_cast<unsigned char>(i * 7 + 3);
  TDaneAmortyzacji b(bajty);
  b.UstawDatePoczatkowa(1.5);  // 3FF8000000000000
  b.UstawWartoscPoczatkowa(0x0102030405060708);
  b.UstawMiesiace(-2);
  b.UstawHarmonogram(true);
  b.UstawOdpis(246, {2.0, 0x1122334455667788, -1});
  const auto& w = b.bajty();
  EXPECT_EQ(w[6], 0xF8);
  EXPECT_EQ(w[7], 0x3F);
  EXPECT_EQ(w[8], 0x08);
  EXPECT_EQ(w[15], 0x01);
  EXPECT_EQ(w[16], 0xFE);
  EXPECT_EQ(w[19], 0xFF);
  EXPECT_EQ(w[20], 1);
  const size_t e = 24 + 245 * 44;
  EXPECT_EQ(w[e + 7], 0x40);   // 2.0
  EXPECT_EQ(w[e + 16], 0x88);  // amount
  EXPECT_EQ(w[e + 31], 0xFF);  // remaining -1
  // Padding, reserved entry bytes and the reserved tail are untouched.
  for (size_t i :
       {size_t{21}, size_t{23}, e + 8, e + 15, e + 32, e + 43, size_t{10848}, size_t{11099}})
    EXPECT_EQ(w[i], bajty[i]) << i;
  EXPECT_EQ(b.Odpis(246).kwota, 0x1122334455667788);
  EXPECT_EQ(b.LiczbaOdpisow(), 0);  // a negative period reads as none
  EXPECT_THROW(b.Odpis(247), std::out_of_range);
  EXPECT_THROW(b.Odpis(0), std::out_of_range);
}

TEST(Pieniadze, HalvesGoToEven) {
  struct {
    int64_t a, b, wynik;
  } przypadki[] = {{5, 2, 2},
                   {7, 2, 4},
                   {-5, 2, -2},
                   {-7, 2, -4},
                   {10000000, 3, 3333333},
                   {20000000, 3, 6666667},
                   {-20000000, 3, -6666667},
                   {0, 7, 0}};
  for (const auto& c : przypadki) EXPECT_EQ(PodzielPolowyDoParzystej(c.a, c.b), c.wynik) << c.a;
  EXPECT_EQ(NaJednostki(0.00005L), 0);
  EXPECT_EQ(NaJednostki(0.00015L), 2);
  EXPECT_EQ(NaJednostki(1000.0L), 10000000);
}

struct Plan {
  double od;
  int miesiace;
  std::vector<double> daty;
};

TEST(PrzeliczAmortyzacje, WriteOffsFallOnTheLastDaysOfTheFollowingMonths) {
  const Plan plany[] = {
      {KodujDate(2002, 3, 15),
       3,
       {KodujDate(2002, 4, 30), KodujDate(2002, 5, 31), KodujDate(2002, 6, 30)}},
      {KodujDate(2003, 12, 10),
       3,
       {KodujDate(2004, 1, 31), KodujDate(2004, 2, 29), KodujDate(2004, 3, 31)}},
      {KodujDate(2002, 1, 31),
       3,
       {KodujDate(2002, 2, 28), KodujDate(2002, 3, 31), KodujDate(2002, 4, 30)}},
      {KodujDate(2003, 12, 31), 2, {KodujDate(2004, 1, 31), KodujDate(2004, 2, 29)}},
  };
  for (const auto& p : plany) {
    TDaneAmortyzacji b;
    ASSERT_TRUE(PrzeliczAmortyzacje(b, p.od, 10000000, p.miesiace));
    EXPECT_TRUE(b.MaHarmonogram());
    EXPECT_EQ(b.Miesiace(), p.miesiace);
    EXPECT_EQ(b.DataPoczatkowa(), p.od);
    EXPECT_EQ(b.WartoscPoczatkowa(), 10000000);
    for (int k = 1; k <= p.miesiace; ++k)
      EXPECT_EQ(b.Odpis(k).data, p.daty[static_cast<size_t>(k - 1)]) << k;
  }
}

// Whole grosze a month; the last month takes the rest, so the write-offs add up.
TEST(PrzeliczAmortyzacje, WholeGroszeAndTheLastMonthTakesTheRest) {
  struct Przypadek {
    int64_t wartosc;
    int miesiace;
    int64_t kwota, ostatnia;
  } przypadki[] = {
      {10000000, 3, 3333300, 3333400},  // 1 000 zł: 2 × 333,33 and 333,34
      {10000000, 6, 1666700, 1666500},  // rounded up: the last is smaller
      {5, 2, 0, 5},                     // under a grosz a month
  };
  for (const auto& c : przypadki) {
    TDaneAmortyzacji b;
    ASSERT_TRUE(PrzeliczAmortyzacje(b, KodujDate(2002, 3, 15), c.wartosc, c.miesiace));
    int64_t suma = 0;
    for (int k = 1; k <= c.miesiace; ++k) {
      EXPECT_EQ(b.Odpis(k).kwota, k < c.miesiace ? c.kwota : c.ostatnia) << c.wartosc << " " << k;
      suma += b.Odpis(k).kwota;
      EXPECT_EQ(b.Odpis(k).pozostaje, c.wartosc - suma);
    }
    EXPECT_EQ(b.Odpis(c.miesiace).pozostaje, 0);
  }
}

TEST(PrzeliczAmortyzacje, PeriodsOutsideTwoTo246Months) {
  TDaneAmortyzacji b;
  ASSERT_TRUE(PrzeliczAmortyzacje(b, KodujDate(2002, 3, 15), 10000000, 3));
  const TDaneAmortyzacji przed = b;
  // One month: no plan, the stored entries stay, only the flag drops.
  EXPECT_FALSE(PrzeliczAmortyzacje(b, KodujDate(2005, 1, 1), 50000, 1));
  EXPECT_FALSE(b.MaHarmonogram());
  EXPECT_EQ(b.Miesiace(), 3);
  EXPECT_EQ(b.Odpis(1), przed.Odpis(1));
  // 247 months do not fit: refused before anything is written.
  b = przed;
  test::SkryptowanaInterakcja uzytkownik;
  try {
    PrzeliczAmortyzacje(b, KodujDate(2005, 1, 1), 50000, 247);
    FAIL();
  } catch (const Wyjatek& w) {
    EXPECT_NE(U(w.Komunikat()).find("246"), std::string::npos);
  }
  EXPECT_EQ(b, przed);
  // 246 months fill the block to its last entry.
  ASSERT_TRUE(PrzeliczAmortyzacje(b, KodujDate(2002, 1, 15), 24600000, 246));
  EXPECT_EQ(b.Odpis(246).data, KodujDate(2022, 7, 31));
  EXPECT_EQ(b.Odpis(246).pozostaje, 0);
}

TEST(HarmonogramAmortyzacji, ComputeShowAndSave) {
  test::ZegarTestowy zegar(KodujDate(2002, 5, 10));
  test::SkryptowanaInterakcja uzytkownik;
  TDaneAmortyzacji pusty;
  HarmonogramAmortyzacji h(pusty);
  EXPECT_FALSE(h.siatkaWidoczna);
  EXPECT_FALSE(h.wyczyscWidoczny);
  EXPECT_EQ(h.data, KodujDate(2002, 5, 10));
  EXPECT_THROW(h.Zapisz(), Wyjatek);  // "Najpierw przelicz raty!"

  h.wartosc = 1000;
  h.miesiace = 3.9;  // the whole part counts
  h.data = KodujDate(2002, 3, 15);
  h.Przelicz();
  ASSERT_TRUE(h.siatkaWidoczna);
  ASSERT_EQ(h.siatka.size(), 4u);
  EXPECT_EQ(U(h.siatka[0][3]), "pozostaje");
  // The first date lies before today: red.
  EXPECT_EQ(U(h.siatka[1][1]), "<font color=\"clRed\">30-04-2002</font>");
  EXPECT_EQ(U(h.siatka[2][1]), "31-05-2002");
  EXPECT_EQ(U(h.siatka[1][2]), "333,33 zł");
  EXPECT_EQ(U(h.siatka[1][3]), "666,67 zł");
  EXPECT_EQ(U(h.siatka[2][3]), "333,34 zł");
  EXPECT_EQ(U(h.siatka[3][2]), "333,34 zł");
  EXPECT_EQ(U(h.siatka[3][3]), "0,00 zł");

  // A period of 1 month keeps the table shown.
  h.miesiace = 1;
  h.Przelicz();
  EXPECT_TRUE(h.siatkaWidoczna);

  uzytkownik.OdpowiedzAnuluj();
  EXPECT_FALSE(h.Zapisz());
  uzytkownik.OdpowiedzOK();
  EXPECT_TRUE(h.Zapisz());
  EXPECT_TRUE(h.Blok().MaHarmonogram());
  EXPECT_EQ(U(uzytkownik.pokazaneKomunikaty.back().tresc),
            "Czy wprowadzić wyświetloną tabelę amortyzacji?");

  // Opened again on the saved block: the edits and the table come back.
  HarmonogramAmortyzacji znowu(h.Blok());
  EXPECT_TRUE(znowu.siatkaWidoczna);
  EXPECT_TRUE(znowu.wyczyscWidoczny);
  EXPECT_EQ(znowu.wartosc, 1000);
  EXPECT_EQ(znowu.miesiace, 3);
  EXPECT_EQ(znowu.siatka, h.siatka);
}

// The car's "licz amortyzację" sets the flag before any plan was computed: no rows of
// 0,00 zł are shown, and none can be saved.
TEST(HarmonogramAmortyzacji, AFlagWithoutComputedRowsShowsNoTable) {
  test::SkryptowanaInterakcja uzytkownik;
  TDaneAmortyzacji b;
  b.UstawHarmonogram(true);
  b.UstawMiesiace(60);
  b.UstawWartoscPoczatkowa(500000000);
  HarmonogramAmortyzacji h(b);
  EXPECT_FALSE(h.siatkaWidoczna);
  EXPECT_TRUE(h.siatka.empty());
  EXPECT_EQ(h.miesiace, 60);
  EXPECT_THROW(h.Zapisz(), Wyjatek);  // "Najpierw przelicz raty!"
}

TEST(HarmonogramAmortyzacji, ThePrintoutNamesTheCar) {
  TDaneAmortyzacji b;
  PrzeliczAmortyzacje(b, KodujDate(2002, 3, 15), 10000000, 3);
  HarmonogramAmortyzacji h(b);
  h.srodek = "KR 12345 Skoda";
  EXPECT_EQ(U(h.OpisWydruku()),
            "<textfont>Samochód: <b>KR 12345 Skoda</b><br>Wartość początkowa: 1\u00a0000,00 zł, "
            "w ewidencji od 15-03-2002, 3 miesięcy");
}

TEST(HarmonogramAmortyzacji, ClearingEmptiesTheWholeBlock) {
  test::SkryptowanaInterakcja uzytkownik;
  TDaneAmortyzacji b;
  b.bajty().fill(0x5A);
  PrzeliczAmortyzacje(b, KodujDate(2002, 3, 15), 10000000, 3);
  HarmonogramAmortyzacji h(b);
  uzytkownik.OdpowiedzAnuluj();
  EXPECT_FALSE(h.Wyczysc());
  EXPECT_EQ(h.Blok(), b);
  uzytkownik.OdpowiedzOK();
  EXPECT_TRUE(h.Wyczysc());
  EXPECT_EQ(h.Blok(), TDaneAmortyzacji());
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.back().destrukcyjny);

  HarmonogramAmortyzacji znowu(h.Blok());
  EXPECT_FALSE(znowu.siatkaWidoczna);
  EXPECT_EQ(znowu.wartosc, 0);
  EXPECT_EQ(znowu.miesiace, 0);
}

}  // namespace
}  // namespace drogowid
