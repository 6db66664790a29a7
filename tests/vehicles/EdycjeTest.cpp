#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/QpdList.h"
#include "support/KomunikatBledu.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/EdycjaKosztu.h"
#include "vehicles/EdycjaTrasy.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

const double kTeraz = KodujDate(2026, 2, 10) + KodujCzas(9, 30, 0);

std::string Komunikat(const std::function<void()>& f) {
  return test::KomunikatBledu(f);
}

class Edycje : public ::testing::Test {
 protected:
  void SetUp() override { RejestrujKlasySamochodow(); }
  void TearDown() override {
    Okna() = {};
    ZwolnijDaneSamochodow();
  }

  test::FolderTestowy folder;
  test::ZegarTestowy zegar{kTeraz};
  test::SkryptowanaInterakcja u;
};

TEST_F(Edycje, NowyPrzejazdZaczynaDzisOBiezacejGodzinie) {
  EdycjaTrasy e(nullptr, true, kTeraz);
  EXPECT_TRUE(e.SklonujWidoczny());
  EXPECT_EQ(e.eWyjazdDzien, KodujDate(2026, 2, 10));
  EXPECT_EQ(e.eWyjazdGodzina, 900);
  EdycjaTrasy r(nullptr, false, kTeraz);  // a fixed route keeps no dates
  EXPECT_EQ(r.eWyjazdDzien, 0);
}

TEST_F(Edycje, KolejnoscSprawdzenTrasy) {
  EdycjaTrasy e(nullptr, true, kTeraz);
  EXPECT_EQ(Komunikat([&] { e.OK(); }), "Musisz podać nazwę trasy!");
  e.eNazwa = "Biuro";
  for (int km : {0, -1, -2}) {
    e.eOdlegosc = km;
    EXPECT_EQ(Komunikat([&] { e.OK(); }), "Musisz podać odległość!");
  }
  e.eOdlegosc = 5;
  EXPECT_EQ(Komunikat([&] { e.OK(); }), "Musisz podać miejsce wyjazdu!");
  e.cbSkad = "A";
  EXPECT_EQ(Komunikat([&] { e.OK(); }), "Musisz podać miejsce przyjazdu!");
  EXPECT_EQ(e.Rekord(), nullptr);
  e.cbDokad = "B";
  // An hour that does not exist is refused, not stored as 23:59.
  e.eWyjazdGodzina = 2575;
  e.ePrzyjazdGodzina = 745;
  EXPECT_EQ(Komunikat([&] { e.OK(); }), "Godzina 25:75 nie istnieje: wpisz od 0:00 do 23:59.");
  // An arrival before the departure, the same day or an earlier one, is refused.
  for (const auto& [dzien, godzina] : {std::pair{0, 745}, std::pair{-1, 2300}}) {
    e.eWyjazdGodzina = 930;
    e.ePrzyjazdDzien = e.eWyjazdDzien + dzien;
    e.ePrzyjazdGodzina = godzina;
    EXPECT_EQ(Komunikat([&] { e.OK(); }), "Przyjazd nie może być wcześniej niż wyjazd!");
  }
  EXPECT_EQ(e.Rekord(), nullptr);
  e.ePrzyjazdDzien = e.eWyjazdDzien;
  e.ePrzyjazdGodzina = 930;  // arriving at the minute of departure
  e.eKoszt = 12.345;
  e.OK();
  std::unique_ptr<TStalaTrasa> t = e.ZabierzNowy();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Date[1], KodujDate(2026, 2, 10) + KodujCzas(9, 30, 0));
  EXPECT_EQ(t->Date[2], t->Date[1]);
  EXPECT_EQ(t->Cur[1], 123450);
}

TEST_F(Edycje, EdycjaTrasyZmieniaRekordWMiejscuIPokazujePanelTylkoPrzejazdom) {
  auto& trasy = Qpd_dm_Samochod().ListaStalychTras;
  auto t = std::make_unique<TStalaTrasa>();
  t->Str[1] = "Biuro";
  t->Str[3] = "A";
  t->Str[4] = "B";
  t->Int[1] = 3;
  TStalaTrasa* trasa = t.get();
  trasy.Add(std::move(t));
  tQpdList przejazdy;
  auto p = std::make_unique<TStalaTrasa>();
  p->CopyFrom(trasa);
  TStalaTrasa* przejazd = p.get();
  przejazdy.Add(std::move(p));

  std::vector<bool> panele;
  Okna().edycjaTrasy = [&](EdycjaTrasy& e) {
    panele.push_back(e.PanelPrzejazdu());
    EXPECT_FALSE(e.SklonujWidoczny());
    e.eOdlegosc = 4;
    e.OK();
    return true;
  };
  EXPECT_TRUE(EdytujTrase(przejazd));
  EXPECT_TRUE(EdytujTrase(trasa));
  EXPECT_EQ(panele, (std::vector<bool>{true, false}));
  EXPECT_EQ(przejazd->Int[1], 4);
  EXPECT_EQ(trasa->Int[1], 4);
  EXPECT_EQ(trasy.Count(), 1);
}

TEST_F(Edycje, KlonowanieKopiujeTraseINieZmieniaJej) {
  auto& trasy = Qpd_dm_Samochod().ListaStalychTras;
  auto t = std::make_unique<TStalaTrasa>();
  t->Str[1] = "Biuro";
  t->Str[2] = "uwagi";
  t->Str[3] = "A";
  t->Str[4] = "B";
  t->Str[5] = "cel";
  t->Str[6] = "opis";
  t->Int[1] = 30;
  t->Cur[1] = 20000;
  trasy.Add(std::move(t));

  EdycjaTrasy e(nullptr, true, kTeraz);
  u.wybory.push_back({false, -1, {}});
  EXPECT_EQ(Komunikat([&] { e.Sklonuj(); }), "%Nie wybrałeś trasy!");
  EXPECT_TRUE(e.eNazwa.empty());
  u.wybory.push_back({true, 0, {}});
  e.Sklonuj();
  EXPECT_FALSE(e.SklonujWidoczny());
  EXPECT_EQ(e.eNazwa, "Biuro");
  EXPECT_EQ(e.eKomentarz, "uwagi");
  EXPECT_EQ(e.cbCel, "cel");
  EXPECT_EQ(e.eOpisPodatkowy, "opis");
  EXPECT_EQ(e.eOdlegosc, 30);
  EXPECT_DOUBLE_EQ(e.eKoszt, 2.0);
  EXPECT_EQ(e.eWyjazdDzien, KodujDate(2026, 2, 10));  // the route has no dates
  EXPECT_EQ(e.Rekord(), nullptr);
  e.eNazwa = "Biuro 2";
  e.OK();
  EXPECT_EQ(static_cast<TStalaTrasa*>(trasy.Get(0))->Str[1], "Biuro");
  EXPECT_NE(e.Rekord(), trasy.Get(0));
}

TEST_F(Edycje, KosztSprawdzeniaIKwoty) {
  EdycjaKosztu e(nullptr, KodujDate(2026, 2, 10));
  EXPECT_EQ(e.eData, KodujDate(2026, 2, 10));
  EXPECT_EQ(Komunikat([&] { e.OK(); }), "Musisz podać nazwę kosztu!");
  e.eNazwa = "Paliwo";
  for (double kwota : {0.0, 0.99}) {
    e.eKwota = kwota;
    EXPECT_EQ(Komunikat([&] { e.OK(); }), "Musisz podać kwotę!") << kwota;
  }
  e.eKwota = 1.0;
  e.eData = 0;
  EXPECT_EQ(Komunikat([&] { e.OK(); }), "Musisz podać datę!");
  e.eData = KodujDate(2003, 3, 15);
  e.eKwota = 100.0;
  e.OK();
  EXPECT_EQ(e.Rekord()->Cur[1], 1000000);
}

// An imported correction invoice lowers the cost: it opens and saves again with its
// negative amount (only zero is refused). A negative amount typed (a refund, a fuel-card
// credit) is a correction too; a positive one still needs 1 zł.
TEST_F(Edycje, KorektaZapisujeSieZUjemnaKwota) {
  TKosztSamochodu korekta;
  korekta.Str[1] = "Paliwo";
  korekta.Str[kElementFakturyKorygowanej] = "FV/1/2026";
  korekta.Date[1] = KodujDate(2026, 2, 10);
  korekta.Cur[1] = -1230000;
  korekta.Cur[kElementNetto] = -1000000;
  korekta.Cur[kElementVat] = -230000;
  EdycjaKosztu e(&korekta, KodujDate(2026, 2, 10));
  e.eKomentarz = "uzgodniona";
  e.OK();
  EXPECT_EQ(korekta.Cur[1], -1230000);
  EXPECT_EQ(korekta.Cur[kElementNetto], -1000000);
  e.eKwota = e.eNetto = e.eVat = 0;
  EXPECT_EQ(Komunikat([&] { e.OK(); }), "Musisz podać kwotę!");

  TKosztSamochodu zwrot = korekta;
  zwrot.Str[kElementFakturyKorygowanej].clear();
  EdycjaKosztu z(&zwrot, KodujDate(2026, 2, 10));
  z.eKwota = -0.5;
  z.eNetto = z.eVat = 0;
  z.OK();
  EXPECT_EQ(zwrot.Cur[1], -5000);
  z.eKwota = 0.5;
  EXPECT_EQ(Komunikat([&] { z.OK(); }), "Musisz podać kwotę!");
}

TEST_F(Edycje, NowyKosztDopisujeIZapisuje) {
  auto s = std::make_unique<TSamochod>();
  TSamochod* samochod = s.get();
  Qpd_dm_Samochod().ListaSamochodow.Add(std::move(s));
  Okna().edycjaKosztu = [](EdycjaKosztu&) { return false; };
  EXPECT_EQ(NowyKoszt(samochod->Koszty.get()), nullptr);
  EXPECT_EQ(NowyKoszt(nullptr), nullptr);
  Okna().edycjaKosztu = [](EdycjaKosztu& e) {
    e.eNazwa = "Paliwo";
    e.eKwota = 100;
    e.OK();
    return true;
  };
  TKosztSamochodu* k = NowyKoszt(samochod->Koszty.get());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(samochod->Koszty->Count(), 1);
  EXPECT_EQ(k->Date[1], KodujDate(2026, 2, 10));
}

// The main window's "Nowy przejazd": pick the car, clone a route, OK; the trip is in
// the car's list and in "Samochody.dat" read again.
TEST_F(Edycje, NowyPrzejazdOdWyboruDoPliku) {
  u.OdpowiedzOK();
  u.OdpowiedzOK();
  OtworzDaneSamochodow();
  auto& m = Qpd_dm_Samochod();
  auto t = std::make_unique<TStalaTrasa>();
  t->Str[1] = "Do klienta";
  t->Str[3] = "Kraków";
  t->Str[4] = "Tarnów";
  t->Int[1] = 80;
  m.ListaStalychTras.Add(std::move(t));
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "KR 1";
  s->MStr[2] = "Skoda";
  m.ListaSamochodow.Add(std::move(s));
  ASSERT_TRUE(SaveAll());
  const std::string plik = m.PlikSamochodow;

  Okna().edycjaTrasy = [](EdycjaTrasy& e) {
    e.Sklonuj();
    e.ePrzyjazdGodzina = 1130;
    e.OK();
    return true;
  };
  u.wybory.push_back({true, 0, {}});  // the car
  u.wybory.push_back({true, 0, {}});  // the route
  WejscieNowyPrzejazd();
  ASSERT_EQ(u.pokazaneWybory.size(), 2u);
  EXPECT_EQ(Cp1250NaUtf8(u.pokazaneWybory[0].tytul), "Wybierz samochód...");

  ZwolnijDaneSamochodow();
  tQpdList lista;
  ASSERT_TRUE(lista.LoadFromFile(plik, false));
  ASSERT_EQ(lista.Count(), 1);
  auto* wczytany = dynamic_cast<TSamochod*>(lista.Get(0));
  ASSERT_NE(wczytany, nullptr);
  ASSERT_EQ(wczytany->Przejazdy->Count(), 1);
  auto* p = static_cast<TStalaTrasa*>(wczytany->Przejazdy->Get(0));
  EXPECT_EQ(p->Str[1], "Do klienta");
  EXPECT_EQ(p->Int[1], 80);
  EXPECT_EQ(p->Date[1], KodujDate(2026, 2, 10) + KodujCzas(9, 0, 0));
  EXPECT_EQ(p->Date[2], KodujDate(2026, 2, 10) + KodujCzas(11, 30, 0));
}

TEST_F(Edycje, WejsciaZPustaListaSamochodowNicNieOtwieraja) {
  bool otwarte = false;
  Okna().przejazdy = [&](tQpdList&) { return otwarte = true; };
  EXPECT_NE(Komunikat(WejscieEwidencjaPrzebiegu).find("Lista jest pusta"), std::string::npos);
  EXPECT_FALSE(otwarte);
}

}  // namespace
}  // namespace drogowid
