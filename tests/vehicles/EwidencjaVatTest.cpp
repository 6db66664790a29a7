#include "vehicles/EwidencjaVat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/QpdList.h"
#include "support/KomunikatBledu.h"
#include "support/Srodowisko.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/EdycjaTrasy.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

std::string U(const std::string& cp1250) {
  return Cp1250NaUtf8(cp1250);
}

void Przejazd(TSamochod& s, double data, int km, const char* kierowca, bool prywatny = false) {
  auto* t = new TStalaTrasa;
  t->Str[1] = "trasa";
  t->Str[3] = cp("Kraków");
  t->Str[4] = cp("Tarnów");
  t->Str[6] = "spotkanie z klientem";
  t->Str[kElementKierowcy] = kierowca;
  t->Int[1] = km;
  t->Bool[1] = prywatny;
  t->Date[1] = data + 0.375;
  s.Przejazdy->Add(t);
}

// A record started on 15 January 2024 at 10 000 km; trips entered out of order.
class EwidencjaVatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.MStr[1] = "KR 12345";
    s.MDate[kElementPoczatkuEwidencji] = KodujDate(2024, 1, 15);
    s.MInt[kElementLicznikaNaPoczatek] = 10000;
    Przejazd(s, KodujDate(2024, 2, 3), 200, "Jan Nowak");
    Przejazd(s, KodujDate(2024, 1, 20), 100, "Jan Nowak");
    Przejazd(s, KodujDate(2024, 1, 25), 50, "", true);
    Przejazd(s, KodujDate(2024, 2, 10), 30, "Anna Kowal");
    Przejazd(s, KodujDate(2024, 1, 10), 70, "Jan Nowak");  // before the record started
  }

  std::vector<std::string> Kolumna(const EwidencjaVat& e, size_t k) {
    std::vector<std::string> c;
    for (const auto& w : e.Tabela()) c.push_back(U(w[k]));
    return c;
  }

  test::FolderTestowy folder;
  TSamochod s;
};

TEST_F(EwidencjaVatTest, NumbersContinueIntoTheNextPeriod) {
  const EwidencjaVat luty(s, KodujDate(2024, 2, 1), KodujDate(2024, 2, 29), false);
  EXPECT_TRUE(luty.Braki().empty());
  EXPECT_EQ(Kolumna(luty, 0), (std::vector<std::string>{"lp", "2", "3", "", "", ""}));
  // The end of February: 10 000 + 100 + 50 (private) + 200 + 30.
  EXPECT_EQ(U(luty.Tabela()[3][3]), "stan licznika: 10\u00a0380 km");
  EXPECT_EQ(luty.Tabela()[3][4], "230");
  EXPECT_EQ(luty.LicznikNaKoniec(KodujDate(2024, 1, 31)), 10150);
  EXPECT_EQ(U(luty.Tabela()[1][3]), "Kraków – Tarnów");
  EXPECT_EQ(U(luty.Tabela()[1][5]), "Jan Nowak");
}

TEST_F(EwidencjaVatTest, AQuarterClosesEachMonthAndCountsPrivateTripsApart) {
  double od = 0, doDnia = 0;
  ASSERT_TRUE(OkresEwidencji("2024K1", od, doDnia));
  const EwidencjaVat kwartal(s, od, doDnia, false);
  EXPECT_EQ(Kolumna(kwartal, 0),
            (std::vector<std::string>{"lp", "1", "", "2", "3", "", "", "", ""}));
  EXPECT_EQ(Kolumna(kwartal, 1)[2], "31-01-2024");
  EXPECT_EQ(U(kwartal.Tabela()[2][3]), "stan licznika: 10\u00a0150 km");
  EXPECT_EQ(U(kwartal.Tabela()[6][3]), "stan licznika: 10\u00a0380 km");  // 31 March
  EXPECT_EQ(kwartal.KmSluzbowe(), 330);
  EXPECT_EQ(kwartal.PrzejazdyPrywatne(), 1);
  EXPECT_EQ(kwartal.KmPrywatne(), 50);

  // Quarterly settlement: one odometer row at the quarter's end, none inside it.
  const EwidencjaVat luty(s, KodujDate(2024, 2, 1), KodujDate(2024, 2, 29), true);
  EXPECT_EQ(Kolumna(luty, 0), (std::vector<std::string>{"lp", "2", "3", "", ""}));
}

// A period still running, or wholly before the record started or after it ended, is
// refused with a message instead of printing a future odometer or an empty record.
TEST_F(EwidencjaVatTest, OnlyAClosedPeriodOfTheRecordIsPrinted) {
  s.MDate[kElementKoncaEwidencji] = KodujDate(2024, 6, 30);
  const double dzis = KodujDate(2024, 4, 10);
  const struct {
    const char* okres;
    const char* komunikat;  // the start of it; empty when accepted
  } przypadki[] = {
      {"2024K1", ""},
      {"202403", ""},
      {"2024K2", "Okres 1-04-2024 - 30-06-2024 jeszcze się nie zakończył"},
      {"202404", "Okres 1-04-2024 - 30-04-2024 jeszcze się nie zakończył"},
      {"2023K4", "Ewidencja przebiegu samochodu KR 12345 zaczyna się 15-01-2024"},
      {"2024K3", "Okres 1-07-2024 - 30-09-2024 jeszcze się nie zakończył"},
  };
  for (const auto& p : przypadki) {
    double od = 0, doDnia = 0;
    ASSERT_TRUE(OkresEwidencji(p.okres, od, doDnia));
    const EwidencjaVat e(s, od, doDnia, false);
    const std::string komunikat = test::KomunikatBledu([&] { e.SprawdzOkres(dzis); });
    if (*p.komunikat) {
      EXPECT_EQ(komunikat.rfind(p.komunikat, 0), 0u) << komunikat;
    } else {
      EXPECT_EQ(komunikat, "") << p.okres;
    }
  }
  const EwidencjaVat poKoncu(s, KodujDate(2024, 7, 1), KodujDate(2024, 7, 31), false);
  EXPECT_NE(test::KomunikatBledu([&] {
              poKoncu.SprawdzOkres(KodujDate(2025, 1, 1));
            }).find("zakończyła się 30-06-2024"),
            std::string::npos);
}

// Art. 86a ust. 7: the driver confirms each entry, the taxpayer each period's end.
TEST_F(EwidencjaVatTest, SignaturesOfTheDriverAndTheTaxpayer) {
  const EwidencjaVat luty(s, KodujDate(2024, 2, 1), KodujDate(2024, 2, 29), false);
  EXPECT_EQ(Kolumna(luty, 6), (std::vector<std::string>{"podpis", "", "", "", "", ""}));
  EXPECT_EQ(Kolumna(luty, 2)[3], "<b>koniec okresu rozliczeniowego</b> (potwierdza podatnik)");
}

TEST_F(EwidencjaVatTest, MissingDataIsReportedBeforePrinting) {
  Przejazd(s, KodujDate(2024, 2, 20), 15, "");
  const EwidencjaVat luty(s, KodujDate(2024, 2, 1), KodujDate(2024, 2, 29), false);
  ASSERT_EQ(luty.Braki().size(), 1u);
  EXPECT_EQ(U(luty.Braki()[0]), "przejazd nr 4 z 20-02-2024: brak kierowcy");
  EXPECT_EQ(luty.Tabela()[3][5], "");  // nothing filled in
  EXPECT_THROW(luty.SprawdzKompletnosc(), Wyjatek);

  TSamochod bezPoczatku;
  const EwidencjaVat nic(bezPoczatku, KodujDate(2024, 2, 1), KodujDate(2024, 2, 29), false);
  EXPECT_EQ(U(nic.Braki().at(0)), "nie podano dnia rozpoczęcia ewidencji przebiegu samochodu");
}

TEST(EwidencjaVat, TheTripEditorKeepsTheDriverWithTheCarsUserFirst) {
  test::FolderTestowy folder;
  ZwolnijDaneSamochodow();
  auto* s = new TSamochod;
  s->Uzytkownik.ImieNazwisko = "Jan Nowak";
  Qpd_dm_Samochod().ListaSamochodow.Add(s);
  std::string kierowca;
  Okna().edycjaTrasy = [&](EdycjaTrasy& e) {
    kierowca = e.eKierowca;
    e.eNazwa = "do klienta";
    e.eOdlegosc = 12;
    e.cbSkad = "A";
    e.cbDokad = "B";
    e.eKierowca = "Anna Kowal";
    e.OK();
    return true;
  };
  TStalaTrasa* t = NowyPrzejazd(s->Przejazdy.get());
  Okna().edycjaTrasy = nullptr;
  EXPECT_EQ(kierowca, "Jan Nowak");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Str[kElementKierowcy], "Anna Kowal");

  // A fixed route has no driver: its element stays as it was.
  TStalaTrasa trasa;
  trasa.Str[1] = "trasa";
  trasa.Str[3] = "A";
  trasa.Str[4] = "B";
  trasa.Int[1] = 5;
  trasa.Str[kElementKierowcy] = "zachowane";
  EdycjaTrasy e(&trasa, false, 0);
  e.eKierowca.clear();
  e.OK();
  EXPECT_EQ(trasa.Str[kElementKierowcy], "zachowane");
  ZwolnijDaneSamochodow();
}

TEST(OkresEwidencji, MonthsAndQuarters) {
  double od = 0, doDnia = 0;
  ASSERT_TRUE(OkresEwidencji("202402", od, doDnia));
  EXPECT_EQ(od, KodujDate(2024, 2, 1));
  EXPECT_EQ(doDnia, KodujDate(2024, 2, 29));
  ASSERT_TRUE(OkresEwidencji("2023k4", od, doDnia));
  EXPECT_EQ(od, KodujDate(2023, 10, 1));
  EXPECT_EQ(doDnia, KodujDate(2023, 12, 31));
  for (const char* zly : {"2024K5", "202413", "202400", "2024-1", "24K1", "2024K10"})
    EXPECT_FALSE(OkresEwidencji(zly, od, doDnia)) << zly;
}

TEST(EwidencjaVat, SettlementPeriodIsKeptPerOwner) {
  test::FolderTestowy folder;
  TSamochod a, b;
  a.Wlasciciel.NIP = "123-456-32-18";
  b.Wlasciciel.NIP = "987-654-32-10";
  EXPECT_FALSE(RozliczeniaKwartalne(a));
  UstawRozliczeniaKwartalne(a, true);
  EXPECT_TRUE(RozliczeniaKwartalne(a));
  EXPECT_FALSE(RozliczeniaKwartalne(b));
}

}  // namespace
}  // namespace drogowid
