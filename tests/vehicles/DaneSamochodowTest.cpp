#include "vehicles/DaneSamochodow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "support/KomunikatBledu.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

class DaneSamochodow : public ::testing::Test {
 protected:
  void SetUp() override { RejestrujKlasySamochodow(); }
  void TearDown() override { ZwolnijDaneSamochodow(); }

  TSamochod* DodajSamochod(const std::string& numer, const std::string& marka) {
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = numer;
    s->MStr[2] = marka;
    TSamochod* w = s.get();
    Qpd_dm_Samochod().ListaSamochodow.Add(std::move(s));
    return w;
  }

  test::FolderTestowy folder;
  test::ZegarTestowy zegar{KodujDate(2026, 2, 10) + KodujCzas(9, 30, 0)};
  test::SkryptowanaInterakcja u;
};

std::string Komunikat(const std::function<void()>& f) {
  return test::KomunikatBledu(f);
}

TEST_F(DaneSamochodow, PierwszyStartTworzyObaPlikiTrasyPrzedSamochodami) {
  u.OdpowiedzOK();
  u.OdpowiedzOK();
  OtworzDaneSamochodow();
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 2u);
  EXPECT_NE(Cp1250NaUtf8(u.pokazaneKomunikaty[0].tresc).find("Stałe trasy.dat"), std::string::npos);
  EXPECT_NE(Cp1250NaUtf8(u.pokazaneKomunikaty[1].tresc).find("Samochody.dat"), std::string::npos);
  auto& m = Qpd_dm_Samochod();
  EXPECT_TRUE(PlikIstnieje(m.PlikSamochodow));
  EXPECT_TRUE(PlikIstnieje(m.PlikStalychTras));
  auto status = [&](const char* tekst) {
    return std::find_if(u.statusy.begin(), u.statusy.end(),
                        [&](const std::string& s) { return s.rfind(cp(tekst), 0) == 0; });
  };
  const auto trasy = status("Odczytuję stałe trasy...");
  const auto samochody = status("Odczytuję Samochody...");
  EXPECT_EQ(status("Rejestruję bazy danych..."), u.statusy.begin());
  EXPECT_LT(trasy, samochody);
  EXPECT_NE(samochody, u.statusy.end());
  EXPECT_EQ(u.zakonczeniaStatusu, 1);
  EXPECT_EQ(FindOpenList(38), &m.ListaSamochodow);
  EXPECT_EQ(FindOpenList(43), &m.ListaStalychTras);

  ZamknijDaneSamochodow();
  EXPECT_TRUE(m.ListaSamochodow.FileName.empty());
}

// One number however it is spaced: the duplicate check of both car dialogs, the CLI and
// the imports all find a car through this.
TEST_F(DaneSamochodow, ZnajdzSamochodBezWielkosciLiterSpacjiIMyslnikow) {
  TSamochod* s = DodajSamochod("WA 12345", "Fiat 126p");
  for (const char* numer : {"wa 12345", "WA12345", "wa-123 45", " W A 1 2 3 4 5 "})
    EXPECT_EQ(ZnajdzSamochod(numer), s) << numer;
  EXPECT_EQ(ZnajdzSamochod("WA 1234"), nullptr);
  EXPECT_EQ(ZnajdzSamochod("WA.12345"), nullptr);
  EXPECT_EQ(OpisSamochodu(*s), "WA 12345 - Fiat 126p");
}

TEST_F(DaneSamochodow, WybierzSamochodUstawiaBiezacyAlboZatrzymuje) {
  EXPECT_NE(Komunikat([] { WybierzSamochod("x"); }).find("Lista jest pusta"), std::string::npos);
  DodajSamochod("A1", "Audi");
  Qpd_dm_Samochod().ListaSamochodow.Add(nullptr);  // an empty slot is skipped
  TSamochod* b = DodajSamochod("B2", "BMW");
  u.wybory.push_back({true, 1, {}});
  EXPECT_EQ(WybierzSamochod(cp("Wybierz samochód...")), b);
  EXPECT_EQ(Qpd_dm_Samochod().BiezacySamochod, b);
  ASSERT_EQ(u.pokazaneWybory.size(), 1u);
  const auto& z = u.pokazaneWybory[0];
  EXPECT_EQ(z.podpis, cp("Wybierz samochód"));
  EXPECT_EQ(z.pozycje, (std::vector<std::string>{"A1 - Audi<hr>", "B2 - BMW<hr>"}));
  EXPECT_EQ(z.indeks, -1);

  EXPECT_EQ(Komunikat([] { WybierzSamochod("x"); }), "%Nie wybrałeś samochodu!");
  EXPECT_EQ(Qpd_dm_Samochod().BiezacySamochod, nullptr);
}

TEST_F(DaneSamochodow, WybierzTraseOferuje201Najnowszych) {
  auto& trasy = Qpd_dm_Samochod().ListaStalychTras;
  for (int i = 1; i <= 250; ++i) {
    auto t = std::make_unique<TStalaTrasa>();
    t->Str[1] = "T" + std::to_string(i);
    t->Str[3] = "A";
    t->Str[4] = "B";
    t->Int[1] = i;
    trasy.Add(std::move(t));
  }
  u.wybory.push_back({true, 0, {}});
  TStalaTrasa* t = WybierzTrase("z");
  ASSERT_EQ(u.pokazaneWybory.size(), 1u);
  const auto& z = u.pokazaneWybory[0];
  ASSERT_EQ(z.pozycje.size(), 201u);
  EXPECT_EQ(z.pozycje.front(), "<b>T250</b> A-B, 250 km<hr>");
  EXPECT_EQ(z.pozycje.back(), "<b>T50</b> A-B, 50 km<hr>");
  EXPECT_EQ(z.podpis, cp("Wybierz trasę przejazdu"));
  EXPECT_EQ(t, trasy.Get(249));
  EXPECT_EQ(Qpd_dm_Samochod().OstatniaTrasa, t);
  EXPECT_EQ(Komunikat([] { WybierzTrase("z"); }), "%Nie wybrałeś trasy!");
}

TEST_F(DaneSamochodow, WybierzKosztOferujeKosztyBiezacegoSamochodu) {
  TSamochod* s = DodajSamochod("A1", "Audi");
  EXPECT_NE(Komunikat([] { WybierzKoszt("k"); }).find("Lista jest pusta"), std::string::npos);
  Qpd_dm_Samochod().BiezacySamochod = s;
  for (const char* n : {"paliwo", "myjnia"}) {
    auto k = std::make_unique<TKosztSamochodu>();
    k->Str[1] = n;
    k->Cur[1] = 1000000;
    s->Koszty->Add(std::move(k));
  }
  u.wybory.push_back({true, 0, {}});
  EXPECT_EQ(WybierzKoszt("k"), s->Koszty->Get(1));
  EXPECT_EQ(u.pokazaneWybory[0].pozycje[0], cp("<b>myjnia</b> , 100,00 zł<hr>"));
  EXPECT_EQ(Komunikat([] { WybierzKoszt("k"); }), "%Nie wybrałeś kosztu!");
}

TEST_F(DaneSamochodow, PelnaListaNiePrzyjmujeWiecej) {
  tQpdList lista;
  for (int i = 0; i < 32767; ++i) lista.Add(nullptr);
  EXPECT_NE(Komunikat([&] { SprawdzMiejsceNaLiscie(lista); }).find("32767"), std::string::npos);
  lista.Delete(0);
  EXPECT_NO_THROW(SprawdzMiejsceNaLiscie(lista));
}

}  // namespace
}  // namespace drogowid
