#include "vehicles/RozliczeniaSamochodu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "store/QpdList.h"
#include "support/KomunikatBledu.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/EwidencjaVat.h"
#include "vehicles/Kilometrowka.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

const double kDzis = KodujDate(2026, 2, 10);

std::vector<std::string> Kody(const std::vector<OkresDoWyboru>& okresy, size_t ile) {
  std::vector<std::string> kody;
  for (size_t i = 0; i < ile && i < okresy.size(); ++i) kody.push_back(okresy[i].kod);
  return kody;
}

TEST(OkresyDoWyboru, KwartalyPrzedSwoimiMiesiacamiIPoprzedniOkres) {
  const auto okresy = OkresyDoWyboru(kDzis, true);
  EXPECT_EQ(Kody(okresy, 7), (std::vector<std::string>{"2026K1", "202602", "202601", "2025K4",
                                                       "202512", "202511", "202510"}));
  EXPECT_EQ(Cp1250NaUtf8(okresy[0].tekst), "I kwartał 2026");
  EXPECT_EQ(Cp1250NaUtf8(okresy[1].tekst), "luty 2026");
  EXPECT_EQ(okresy.back().kod, "202401");
  EXPECT_EQ(Kody(OkresyDoWyboru(kDzis, false), 3),
            (std::vector<std::string>{"202602", "202601", "202512"}));
  // The previous settlement period, across the turn of a year.
  EXPECT_EQ(PoprzedniOkres(kDzis, true), "2025K4");
  EXPECT_EQ(PoprzedniOkres(kDzis, false), "202601");
  EXPECT_EQ(PoprzedniOkres(KodujDate(2026, 1, 1), false), "202512");
  EXPECT_EQ(PoprzedniOkres(KodujDate(2026, 7, 1), true), "2026K2");
  // Every code reads back as a period.
  double od = 0, doDnia = 0;
  for (const auto& o : okresy) EXPECT_TRUE(OkresEwidencji(o.kod, od, doDnia)) << o.kod;
}

class RozliczeniaZOkien : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasySamochodow();
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = "KR 1";
    s->Wlasciciel.Nazwa = "Firma";
    s->MDate[kElementPoczatkuEwidencji] = KodujDate(2025, 1, 1);
    s->MInt[kElementLicznikaNaPoczatek] = 1000;
    samochod = s.get();
    Qpd_dm_Samochod().ListaSamochodow.Add(std::move(s));
    Przejazd(KodujDate(2025, 11, 3), "Jan Nowak");
    Okna().drukujTabele = [this](const std::vector<WierszWykazu>& wiersze, const OpisWydruku& o) {
      wydruki.push_back(wiersze);
      tytuly.push_back(o.nazwa);
    };
  }
  void TearDown() override {
    Okna() = {};
    ZwolnijDaneSamochodow();
  }

  TStalaTrasa* Przejazd(double data, const char* kierowca) {
    auto* t = new TStalaTrasa;
    t->Str[3] = "A";
    t->Str[4] = "B";
    t->Str[6] = "klient";
    t->Str[kElementKierowcy] = kierowca;
    t->Int[1] = 40;
    t->Date[1] = data;
    samochod->Przejazdy->Add(t);
    return t;
  }

  test::FolderTestowy folder;
  test::ZegarTestowy zegar{kDzis};
  test::SkryptowanaInterakcja u;
  TSamochod* samochod = nullptr;
  std::vector<std::vector<WierszWykazu>> wydruki;
  std::vector<std::string> tytuly;
};

TEST_F(RozliczeniaZOkien, PoprzedniKwartalWlascicielaDrukowanyPrzezWykazy) {
  UstawRozliczeniaKwartalne(*samochod, true);
  u.wybory.push_back({true, 3, {}});
  EXPECT_TRUE(DrukujEwidencjeVat(*samochod));
  ASSERT_EQ(u.pokazaneWybory.size(), 1u);
  // Offered: I kwartał 2026, luty, styczeń, IV kwartał 2025 (the previous quarter).
  EXPECT_EQ(u.pokazaneWybory[0].indeks, 3);
  ASSERT_EQ(wydruki.size(), 1u);
  EXPECT_EQ(tytuly[0], "Ewidencja przebiegu pojazdu");
  EXPECT_EQ(wydruki[0][1][5], "Jan Nowak");
  EXPECT_EQ(wydruki[0][1][4], "40");

  UstawRozliczeniaKwartalne(*samochod, false);
  u.wybory.push_back({false, 0, {}});  // cancelled
  EXPECT_FALSE(DrukujEwidencjeVat(*samochod));
  EXPECT_EQ(u.pokazaneWybory[1].indeks, 2);  // styczeń 2026
  EXPECT_EQ(wydruki.size(), 1u);
}

TEST_F(RozliczeniaZOkien, BrakiZatrzymujaWydruk) {
  Przejazd(KodujDate(2025, 12, 1), "");
  u.wybory.push_back({true, 3, {}});  // IV kwartał 2025
  const std::string komunikat = test::KomunikatBledu([&] { DrukujEwidencjeVat(*samochod); });
  EXPECT_NE(komunikat.find("przejazd nr 2 z 1-12-2025: brak kierowcy"), std::string::npos)
      << komunikat;
  EXPECT_TRUE(wydruki.empty());
}

TEST_F(RozliczeniaZOkien, SamochodListyPrzejazdow) {
  EXPECT_EQ(SamochodPrzejazdow(samochod->Przejazdy.get()), samochod);
  tQpdList obca;
  EXPECT_EQ(SamochodPrzejazdow(&obca), nullptr);
  EXPECT_EQ(SamochodPrzejazdow(nullptr), nullptr);
}

// "Kilometrówka...": refused for a company car before anything is asked; for a private
// car the previous month is offered, missing data stops it, then it prints.
TEST_F(RozliczeniaZOkien, KilometrowkaTylkoDlaPrywatnegoIBezBrakow) {
  EXPECT_NE(test::KomunikatBledu([&] {
              DrukujKilometrowke(*samochod);
            }).find("nie jest oznaczony jako \"prywatny pojazd pracownika\""),
            std::string::npos);
  EXPECT_NE(test::KomunikatBledu([&] { UzupelnijKosztyKilometrowki(*samochod); }), "");
  EXPECT_TRUE(u.pokazaneWybory.empty());

  samochod->MBool[kElementPrywatnegoPojazdu] = true;
  samochod->MInt[1] = 1200;
  Przejazd(KodujDate(2026, 1, 12), "Jan Nowak");
  u.wybory.push_back({true, 1, {}});
  EXPECT_NE(
      test::KomunikatBledu([&] { DrukujKilometrowke(*samochod); }).find("brak adresu użytkownika"),
      std::string::npos);
  EXPECT_EQ(u.pokazaneWybory[0].indeks, 1);  // luty 2026, styczeń 2026: the previous month
  EXPECT_TRUE(wydruki.empty());

  samochod->Uzytkownik.ImieNazwisko = "Jan Nowak";
  samochod->Uzytkownik.Adres = "ul. Polna 1";
  samochod->Uzytkownik.Miasto = cp("Kraków");
  u.wybory.push_back({true, 1, {}});
  EXPECT_TRUE(DrukujKilometrowke(*samochod));
  ASSERT_EQ(wydruki.size(), 1u);
}

// "Uzupełnij koszty z kilometrówki...": the chosen month's trips priced, saved, and the
// count told; a cancelled pick changes nothing.
TEST_F(RozliczeniaZOkien, UzupelnienieKosztowZKilometrowki) {
  samochod->MBool[kElementPrywatnegoPojazdu] = true;
  samochod->MInt[1] = 1200;
  TStalaTrasa* styczen = Przejazd(KodujDate(2026, 1, 12), "Jan Nowak");
  u.wybory.push_back({false, 0, {}});
  EXPECT_EQ(UzupelnijKosztyKilometrowki(*samochod), 0);
  EXPECT_EQ(styczen->Cur[1], 0);
  u.wybory.push_back({true, 1, {}});
  u.OdpowiedzOK();
  EXPECT_EQ(UzupelnijKosztyKilometrowki(*samochod), 1);
  EXPECT_EQ(styczen->Cur[1], 40 * StawkaKilometrowki(*samochod, KodujDate(2026, 1, 12)));
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 1u);
  EXPECT_EQ(Cp1250NaUtf8(u.pokazaneKomunikaty[0].tresc),
            "Uzupełniono koszt 1 przejazdu z kilometrówki.");
}

}  // namespace
}  // namespace drogowid
