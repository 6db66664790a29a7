// Two programs sharing one car data file: each saves what it changed onto what the
// other saved meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Kodowanie.h"
#include "store/BlokadaZapisu.h"
#include "store/OdswiezanieTabel.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

std::unique_ptr<TStalaTrasa> Przejazd(const std::string& nazwa, int km = 10) {
  auto t = std::make_unique<TStalaTrasa>();
  t->Str[1] = nazwa;
  t->Int[1] = km;
  t->Date[1] = 46000.5;
  return t;
}

std::unique_ptr<TKosztSamochodu> Koszt(const std::string& nazwa) {
  auto k = std::make_unique<TKosztSamochodu>();
  k->Str[1] = nazwa;
  k->Cur[1] = 100'0000;
  return k;
}

std::string Bajty(tQpdList& l) {
  tQpdStream s;
  l.WriteToStream(s);
  return s.Zabierz();
}

// One program's copy of the file.
struct Program {
  tQpdList lista;
  explicit Program(const std::string& plik) { EXPECT_TRUE(lista.LoadFromFile(plik, false)); }
  TSamochod& Auto(const std::string& nr) { return *ZnajdzSamochod(lista, nr); }
  tQpdList& Przejazdy(const std::string& nr) { return *Auto(nr).Przejazdy; }
  bool Zapisz() { return lista.SaveToFile(lista.FileName, false); }
};

std::string Nazwy(tQpdList& l) {
  std::string t;
  for (int i = 0; i < l.N(); ++i) {
    if (!t.empty()) t += ",";
    const auto* w = static_cast<TqpdGenericItem*>(l.Get(i));
    t += w->Str[1] + (w->Int[1] != 10 && w->Int[1] != 0 ? ":" + std::to_string(w->Int[1]) : "");
  }
  return t;
}

class ScalanieSamochodow : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasySamochodow();
    tQpdList l;
    auto a = std::make_unique<TSamochod>();
    a->MStr[1] = "WA 1";
    for (const char* n : {"t1", "t2", "t3"}) a->Przejazdy->Add(Przejazd(n));
    auto b = std::make_unique<TSamochod>();
    b->MStr[1] = "WA 2";
    b->Koszty->Add(Koszt("k1"));
    l.Add(std::move(a));
    l.Add(std::move(b));
    ASSERT_TRUE(l.SaveToFile(plik, false));
  }

  std::string Plik() {
    Program p(plik);
    return Nazwy(p.Przejazdy("WA 1")) + "|" + Nazwy(*p.Auto("WA 2").Koszty);
  }

  test::FolderTestowy folder;
  test::SkryptowanaInterakcja u;
  const std::string plik = (folder / "Samochody.dat").string();
};

TEST_F(ScalanieSamochodow, DopisaneWObuProgramachSaWPliku) {
  Program a(plik), b(plik);
  a.Przejazdy("WA 1").Add(Przejazd("a"));
  ASSERT_TRUE(a.Zapisz());
  TSamochod* autoB = &b.Auto("WA 1");
  tQpdList* przejazdyB = autoB->Przejazdy.get();
  b.Przejazdy("WA 1").Add(Przejazd("b"));
  b.Auto("WA 2").Koszty->Add(Koszt("k2"));
  ASSERT_TRUE(b.Zapisz());
  EXPECT_TRUE(u.pokazaneKomunikaty.empty());
  EXPECT_TRUE(u.pokazaneWybory.empty());
  EXPECT_EQ(Plik(), "t1,t2,t3,a,b|k1,k2");
  // B shows the merged records, in the car and list objects its windows hold, and the
  // file holds exactly what it would write for them.
  EXPECT_EQ(&b.Auto("WA 1"), autoB);
  EXPECT_EQ(autoB->Przejazdy.get(), przejazdyB);
  EXPECT_EQ(Nazwy(*przejazdyB), "t1,t2,t3,a,b");
  EXPECT_TRUE(test::RowneBajty(test::CzytajPlik(plik), Bajty(b.lista)));

  // A's next save, with nothing new, brings B's records in.
  ASSERT_TRUE(a.Zapisz());
  EXPECT_EQ(Nazwy(a.Przejazdy("WA 1")), "t1,t2,t3,a,b");
  EXPECT_EQ(Nazwy(*a.Auto("WA 2").Koszty), "k1,k2");
}

TEST_F(ScalanieSamochodow, ZmianyIUsunieciaBezKonfliktu) {
  Program a(plik), b(plik);
  a.Przejazdy("WA 1").Delete(0);
  static_cast<TStalaTrasa*>(a.Przejazdy("WA 1").Get(1))->Int[1] = 33;  // t3
  a.Auto("WA 1").MStr[2] = "Skoda";
  auto nowy = std::make_unique<TSamochod>();
  nowy->MStr[1] = "WA 3";
  a.lista.Add(std::move(nowy));
  ASSERT_TRUE(a.Zapisz());

  b.Przejazdy("WA 1").Add(Przejazd("b"));
  static_cast<TStalaTrasa*>(b.Przejazdy("WA 1").Get(1))->Int[1] = 22;  // t2
  b.lista.Delete(1);                                                   // WA 2
  auto drugi = std::make_unique<TSamochod>();
  drugi->MStr[1] = "wa 4";
  b.lista.Add(std::move(drugi));
  ASSERT_TRUE(b.Zapisz());
  EXPECT_TRUE(u.pokazaneWybory.empty());

  Program p(plik);
  EXPECT_EQ(Nazwy(p.Przejazdy("WA 1")), "t2:22,t3:33,b");
  EXPECT_EQ(p.Auto("WA 1").MStr[2], "Skoda");
  EXPECT_EQ(ZnajdzSamochod(p.lista, "WA 2"), nullptr);
  EXPECT_EQ(p.lista.N(), 3);
  EXPECT_NE(ZnajdzSamochod(p.lista, "WA 3"), nullptr);
  EXPECT_NE(ZnajdzSamochod(p.lista, "WA 4"), nullptr);
}

// Both programs changed one trip: the user keeps one version or both.
TEST_F(ScalanieSamochodow, TenSamPrzejazdZmienionyDwaRazy) {
  struct Przypadek {
    int wybor;
    const char* wynik;
  };
  for (const Przypadek& c : {Przypadek{0, "t1,t2:70,t3"}, Przypadek{1, "t1,t2:50,t3"},
                             Przypadek{2, "t1,t2:50,t2:70,t3"}}) {
    SCOPED_TRACE(c.wybor);
    SetUp();
    Program a(plik), b(plik);
    static_cast<TStalaTrasa*>(a.Przejazdy("WA 1").Get(1))->Int[1] = 50;
    ASSERT_TRUE(a.Zapisz());
    static_cast<TStalaTrasa*>(b.Przejazdy("WA 1").Get(1))->Int[1] = 70;
    u.pokazaneWybory.clear();
    u.wybory.push_back({true, c.wybor, {}});
    ASSERT_TRUE(b.Zapisz());
    ASSERT_EQ(u.pokazaneWybory.size(), 1u);
    EXPECT_EQ(u.pokazaneWybory[0].pozycje.size(), 3u);
    EXPECT_EQ(Nazwy(b.Przejazdy("WA 1")), c.wynik);
    EXPECT_EQ(Nazwy(Program(plik).Przejazdy("WA 1")), c.wynik);
  }
}

TEST_F(ScalanieSamochodow, ZmianaUsunietegoIAnulowanie) {
  Program a(plik), b(plik);
  a.Przejazdy("WA 1").Delete(2);  // t3
  a.Auto("WA 2").MStr[2] = "Fiat";
  ASSERT_TRUE(a.Zapisz());
  const std::string poA = test::CzytajPlik(plik);

  static_cast<TStalaTrasa*>(b.Przejazdy("WA 1").Get(2))->Int[1] = 99;
  b.Auto("WA 2").MStr[2] = "Opel";
  // Cancelling the question writes nothing and changes nothing in memory, and says so.
  ASSERT_FALSE(b.Zapisz());
  EXPECT_EQ(test::CzytajPlik(plik), poA);
  EXPECT_EQ(Nazwy(b.Przejazdy("WA 1")), "t1,t2,t3:99");
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 1u);
  EXPECT_NE(u.pokazaneKomunikaty[0].tresc.find(cp("Zmian nie zapisano")), std::string::npos);

  // Keep my changed trip; keep the file's make.
  u.pokazaneWybory.clear();
  u.wybory.push_back({true, 0, {}});
  u.wybory.push_back({true, 1, {}});
  ASSERT_TRUE(b.Zapisz());
  EXPECT_EQ(u.pokazaneWybory.size(), 2u);
  EXPECT_EQ(Nazwy(Program(plik).Przejazdy("WA 1")), "t1,t2,t3:99");
  EXPECT_EQ(Program(plik).Auto("WA 2").MStr[2], "Fiat");
  EXPECT_EQ(b.Auto("WA 2").MStr[2], "Fiat");
}

// The car's own data taken from the file keeps every byte the file held.
TEST_F(ScalanieSamochodow, DaneSamochoduZPlikuBajtWBajt) {
  Program a(plik), b(plik);
  TSamochod& s = a.Auto("WA 2");
  s.MStr[5] = "uwagi";
  s.Wlasciciel.Nazwa = "Firma";
  s.MaKredyt = true;
  s.Kredyt[100] = 7;
  s.Rezerwa[3] = 9;
  ASSERT_TRUE(a.Zapisz());
  b.Przejazdy("WA 1").Add(Przejazd("b"));
  ASSERT_TRUE(b.Zapisz());
  Program p(plik);
  EXPECT_EQ(p.Auto("WA 2").Kredyt[100], 7);
  EXPECT_EQ(p.Auto("WA 2").Rezerwa[3], 9);
  EXPECT_EQ(Nazwy(p.Przejazdy("WA 1")), "t1,t2,t3,b");
  // A, which wrote them, reads the same bytes back as its own after its next save.
  ASSERT_TRUE(a.Zapisz());
  EXPECT_TRUE(test::RowneBajty(Bajty(a.lista), test::CzytajPlik(plik)));
}

// Two programs changed one car: element by element, only an element both changed
// differently is asked about, by its name and both values.
TEST_F(ScalanieSamochodow, PolaSamochoduScalanePoJednym) {
  struct Przypadek {
    const char* co;
    std::function<void(Program&)> a, b;  // a saves first
    int odpowiedz;                       // -1: no question expected
    std::function<void(Program&)> sprawdz;
  };
  auto ladownosc = [](int v) { return [v](Program& p) { p.Auto("WA 2").MInt[3] = v; }; };
  const std::vector<Przypadek> przypadki = {
      {"different fields", ladownosc(450), [](Program& p) { p.Auto("WA 2").MInt[2] = 5; }, -1,
       [](Program& p) {
         EXPECT_EQ(p.Auto("WA 2").MInt[3], 450);
         EXPECT_EQ(p.Auto("WA 2").MInt[2], 5);
       }},
      {"same field, same value", ladownosc(450), ladownosc(450), -1,
       [](Program& p) { EXPECT_EQ(p.Auto("WA 2").MInt[3], 450); }},
      {"same field, the file's kept", ladownosc(450),
       [](Program& p) {
         p.Auto("WA 2").MInt[3] = 500;
         p.Auto("WA 2").MStr[2] = "Fiat";
       },
       1,
       [](Program& p) {
         EXPECT_EQ(p.Auto("WA 2").MInt[3], 450);
         EXPECT_EQ(p.Auto("WA 2").MStr[2], "Fiat");
       }},
      {"same field, mine kept", ladownosc(450), ladownosc(500), 0,
       [](Program& p) { EXPECT_EQ(p.Auto("WA 2").MInt[3], 500); }},
      {"owner and register field", [](Program& p) { p.Auto("WA 2").Wlasciciel.Nazwa = "Firma"; },
       ladownosc(500), -1,
       [](Program& p) {
         EXPECT_EQ(p.Auto("WA 2").Wlasciciel.Nazwa, "Firma");
         EXPECT_EQ(p.Auto("WA 2").MInt[3], 500);
       }},
      {"deleted in the file, edited here, kept", [](Program& p) { p.lista.Delete(1); },
       ladownosc(500), 0, [](Program& p) { EXPECT_EQ(p.Auto("WA 2").MInt[3], 500); }},
      {"deleted in the file, edited here, gone", [](Program& p) { p.lista.Delete(1); },
       ladownosc(500), 1, [](Program& p) { EXPECT_EQ(ZnajdzSamochod(p.lista, "WA 2"), nullptr); }},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.co);
    SetUp();
    Program a(plik), b(plik);
    c.a(a);
    ASSERT_TRUE(a.Zapisz());
    c.b(b);
    u.pokazaneWybory.clear();
    if (c.odpowiedz >= 0) u.wybory.push_back({true, c.odpowiedz, {}});
    ASSERT_TRUE(b.Zapisz());
    ASSERT_EQ(u.pokazaneWybory.size(), c.odpowiedz >= 0 ? 1u : 0u);
    Program p(plik);
    c.sprawdz(p);
    EXPECT_EQ(Nazwy(p.Przejazdy("WA 1")), "t1,t2,t3");
  }
  // The question names the element and shows both values.
  SetUp();
  Program a(plik), b(plik);
  ladownosc(450)(a);
  ASSERT_TRUE(a.Zapisz());
  ladownosc(500)(b);
  u.pokazaneWybory.clear();
  u.wybory.push_back({true, 1, {}});
  ASSERT_TRUE(b.Zapisz());
  ASSERT_EQ(u.pokazaneWybory.size(), 1u);
  const auto& pozycje = u.pokazaneWybory[0].pozycje;
  ASSERT_EQ(pozycje.size(), 2u);
  EXPECT_NE(pozycje[0].find(cp("ładowność: 500")), std::string::npos) << pozycje[0];
  EXPECT_NE(pozycje[1].find(cp("ładowność: 450")), std::string::npos) << pozycje[1];
}

// While the user is asked, the file is not locked: another program saves meanwhile, and
// the answer is merged with the file as it is then.
TEST_F(ScalanieSamochodow, PytanieNieTrzymaBlokady) {
  Program a(plik), b(plik);
  static_cast<TStalaTrasa*>(a.Przejazdy("WA 1").Get(1))->Int[1] = 50;
  ASSERT_TRUE(a.Zapisz());
  static_cast<TStalaTrasa*>(b.Przejazdy("WA 1").Get(1))->Int[1] = 70;
  int pytania = 0;
  u.przyWyborze = [&](const ZadanieWyboru&) {
    if (++pytania > 1) return;
    EXPECT_FALSE(std::filesystem::exists(PlikBlokady(plik)));
    Program c(plik);
    c.Przejazdy("WA 1").Add(Przejazd("c"));
    EXPECT_TRUE(c.Zapisz());
  };
  u.wybory.push_back({true, 0, {}});
  ASSERT_TRUE(b.Zapisz());
  EXPECT_EQ(pytania, 1);  // the same conflict is not asked again
  EXPECT_TRUE(u.czekania.empty());
  EXPECT_EQ(Nazwy(Program(plik).Przejazdy("WA 1")), "t1,t2:70,t3,c");
  EXPECT_FALSE(std::filesystem::exists(PlikBlokady(plik)));
}

// What another program saved is brought into an open list without writing: this
// program's unsaved changes stay on top, and its next save writes both.
TEST_F(ScalanieSamochodow, OdswiezenieZPlikuBezZapisu) {
  Program a(plik), b(plik);
  TSamochod* autoB = &b.Auto("WA 1");
  a.Przejazdy("WA 1").Add(Przejazd("a"));
  a.Auto("WA 2").MInt[3] = 450;
  ASSERT_TRUE(a.Zapisz());
  const std::string poA = test::CzytajPlik(plik);
  b.Przejazdy("WA 1").Add(Przejazd("b"));
  EXPECT_TRUE(ZmienionaNaDysku(b.lista));
  ASSERT_TRUE(WczytajZmianyZPliku(b.lista));
  EXPECT_FALSE(ZmienionaNaDysku(b.lista));
  EXPECT_FALSE(WczytajZmianyZPliku(b.lista));
  EXPECT_EQ(&b.Auto("WA 1"), autoB);
  EXPECT_EQ(Nazwy(b.Przejazdy("WA 1")), "t1,t2,t3,a,b");
  EXPECT_EQ(b.Auto("WA 2").MInt[3], 450);
  EXPECT_EQ(test::CzytajPlik(plik), poA);
  ASSERT_TRUE(b.Zapisz());
  EXPECT_TRUE(u.pokazaneWybory.empty());
  EXPECT_EQ(Nazwy(Program(plik).Przejazdy("WA 1")), "t1,t2,t3,a,b");

  // A change both made waits for the save, which asks: the refresh leaves it alone.
  static_cast<TStalaTrasa*>(a.Przejazdy("WA 1").Get(0))->Int[1] = 50;
  ASSERT_TRUE(a.Zapisz());
  static_cast<TStalaTrasa*>(b.Przejazdy("WA 1").Get(0))->Int[1] = 70;
  EXPECT_FALSE(WczytajZmianyZPliku(b.lista));
  EXPECT_TRUE(ZmienionaNaDysku(b.lista));
  EXPECT_EQ(Nazwy(b.Przejazdy("WA 1")), "t1:70,t2,t3,a,b");
  EXPECT_TRUE(u.pokazaneWybory.empty());

  // A car removed elsewhere stays (its trips may be on screen) until the next save.
  Program c(plik), d(plik);
  c.lista.Delete(1);
  ASSERT_TRUE(c.Zapisz());
  TSamochod* wa2 = &d.Auto("WA 2");
  EXPECT_FALSE(WczytajZmianyZPliku(d.lista));
  EXPECT_EQ(ZnajdzSamochod(d.lista, "WA 2"), wa2);
}

TEST_F(ScalanieSamochodow, NieczytelnyPlikToDawnePytanie) {
  Program b(plik);
  test::ZapiszPlik(plik, std::string(300, 'o'));  // another program writes
  b.Przejazdy("WA 1").Add(Przejazd("b"));
  u.OdpowiedzAnuluj();
  EXPECT_FALSE(b.Zapisz());
  ASSERT_FALSE(u.pokazaneKomunikaty.empty());
  EXPECT_EQ(u.pokazaneKomunikaty[0].klucz, cp("próbazapisu"));
  EXPECT_EQ(test::CzytajPlik(plik), std::string(300, 'o'));
}

}  // namespace
}  // namespace drogowid
