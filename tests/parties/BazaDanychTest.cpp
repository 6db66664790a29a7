#include "parties/BazaDanych.h"

#include <gtest/gtest.h>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "parties/NumeryKontrolne.h"
#include "store/RodzajeTabel.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

tQpdItem* Dodaj(tQpdList& lista, const std::string& id, const std::string& miasto = "",
                bool domyslny = false) {
  auto s = std::make_unique<tQpdItem>();
  s->Dane.id = id;
  s->Dane.Nazwa = id + " sp.";
  s->Dane.Firma = id + " sp.";
  s->Dane.Miasto = miasto;
  s->Domyslny = domyslny;
  tQpdItem* w = s.get();
  lista.Add(std::move(s));
  return w;
}

// Fresh lists and recording windows for each test.
class BazaStron : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasyStron();
    for (tQpdList* l : {&ListaUzytkownikow(), &ListaKontrahentow()}) {
      l->FreeAll();
      l->FileName.clear();
    }
    UstawBiezacegoUzytkownika(nullptr);
    UstawBiezacegoKontrahenta(nullptr);
    OknaStron okna;
    okna.wybierz = [this](tQpdList& lista, tQpdItem* biezacy, const std::string& podpis) {
      wybory.push_back({&lista, biezacy, podpis});
      return odpowiedzWyboru;
    };
    okna.baza = [this](tQpdList& lista, const std::string& podpis) {
      bazy.push_back({&lista, nullptr, podpis});
      return true;
    };
    okna.edytor = [this](TDane& kopia, tQpdItem* strona, const std::string& podpis) {
      edycje.push_back({nullptr, strona, podpis});
      if (!zmianaEdytora) return false;
      zmianaEdytora(kopia);
      return true;
    };
    UstawOknaStron(okna);
  }
  void TearDown() override {
    UstawOknaStron({});
    for (tQpdList* l : {&ListaUzytkownikow(), &ListaKontrahentow()}) l->FreeAll();
  }

  struct Wywolanie {
    tQpdList* lista;
    tQpdItem* strona;
    std::string podpis;
  };
  std::vector<Wywolanie> wybory, bazy, edycje;
  std::optional<tQpdItem*> odpowiedzWyboru;
  std::function<void(TDane&)> zmianaEdytora;
  test::SkryptowanaInterakcja uzytkownik;
};

TEST_F(BazaStron, WyborZPustejListyOtwieraBazeBezKomunikatu) {
  EXPECT_EQ(WybierzZBazy(&ListaKontrahentow(), nullptr, "Kontrahenci"), nullptr);
  ASSERT_EQ(bazy.size(), 1u);
  EXPECT_EQ(bazy[0].podpis, "Kontrahenci...");
  EXPECT_TRUE(wybory.empty());
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());
  EXPECT_EQ(WybierzZBazy(nullptr, nullptr, "x"), nullptr);
}

TEST_F(BazaStron, WyborZaznaczaDomyslnegoIPrzerwanieToBlad) {
  Dodaj(ListaKontrahentow(), "a");
  Dodaj(ListaKontrahentow(), "b");
  tQpdItem* trzeci = Dodaj(ListaKontrahentow(), "c", "", true);
  odpowiedzWyboru = trzeci;
  EXPECT_EQ(WybierzKontrahenta(), trzeci);
  ASSERT_EQ(wybory.size(), 1u);
  EXPECT_EQ(wybory[0].strona, trzeci);
  EXPECT_EQ(wybory[0].podpis, "Wybierz:  Kontrahenci...");
  EXPECT_EQ(BiezacyKontrahent(), trzeci);

  odpowiedzWyboru.reset();
  try {
    WybierzKontrahenta();
    FAIL();
  } catch (const Wyjatek& w) {
    EXPECT_EQ(w.Komunikat(), "%Kontrahenci: Nic nie wybrano!");
  }
  EXPECT_EQ(wybory.back().strona, trzeci);  // the current one marked
}

TEST_F(BazaStron, UsunietaStronaNiePozostajeBiezaca) {
  tQpdItem* a = Dodaj(ListaUzytkownikow(), "a");
  Dodaj(ListaUzytkownikow(), "b");
  UstawBiezacegoUzytkownika(a);
  EXPECT_EQ(BiezacyUzytkownik(), a);
  UsunStrone(ListaUzytkownikow(), 0);
  EXPECT_EQ(BiezacyUzytkownik(), nullptr);
  // Taken out any other way, it is not current either.
  tQpdItem* b = StronaNa(ListaUzytkownikow(), 0);
  UstawBiezacegoUzytkownika(b);
  auto wyjety = ListaUzytkownikow().Extract(0);
  EXPECT_EQ(BiezacyUzytkownik(), nullptr);
}

TEST_F(BazaStron, NowyKontrahentDopisanyIZapisany) {
  test::FolderTestowy folder;
  ListaKontrahentow().FileName = (folder / "Kontrahenci.dat").string();
  zmianaEdytora = [](TDane& d) { d.Firma = "Nowa"; };
  ASSERT_TRUE(NowyKontrahent());
  ASSERT_EQ(ListaKontrahentow().Count(), 1);
  EXPECT_EQ(BiezacyKontrahent(), StronaNa(ListaKontrahentow(), 0));
  EXPECT_EQ(BiezacyKontrahent()->Dane.Firma, "Nowa");
  EXPECT_EQ(edycje.back().podpis, "Nowe dane");
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());
  EXPECT_TRUE(std::filesystem::exists(folder / "Kontrahenci.dat"));

  zmianaEdytora = nullptr;  // cancelled
  EXPECT_FALSE(NowyUzytkownik());
  EXPECT_EQ(ListaUzytkownikow().Count(), 0);
}

TEST_F(BazaStron, EdycjaNaKopii) {
  tQpdItem* a = Dodaj(ListaUzytkownikow(), "a");
  zmianaEdytora = [](TDane& d) { d.Miasto = "Gdynia"; };
  EXPECT_TRUE(EdytujDane(a));
  EXPECT_EQ(a->Dane.Miasto, "Gdynia");
  EXPECT_EQ(edycje.back().strona, a);
  EXPECT_FALSE(EdytujDane(nullptr));

  TDane rekord;
  EXPECT_TRUE(EdytujDaneRekordu(rekord));
  EXPECT_EQ(rekord.Miasto, "Gdynia");
  EXPECT_EQ(edycje.back().strona, nullptr);  // a bare record: no sales options

  zmianaEdytora = nullptr;
  TDane inny;
  inny.Miasto = "Sopot";
  EXPECT_FALSE(EdytujDaneRekordu(inny));
  EXPECT_EQ(inny.Miasto, "Sopot");
}

TEST_F(BazaStron, Wyszukiwanie) {
  try {
    ZnajdzKontrahenta();
    FAIL();
  } catch (const Wyjatek& w) {
    EXPECT_EQ(w.Komunikat(), cp("Baza kontrahentów jest pusta!"));
  }
  Dodaj(ListaKontrahentow(), "a", cp("Gdańsk"));
  tQpdItem* b = Dodaj(ListaKontrahentow(), "b", "Sopot");
  tQpdItem* c = Dodaj(ListaKontrahentow(), "c", cp("Gdańsk-Oliwa"));

  uzytkownik.teksty.push_back("sopot");
  EXPECT_EQ(ZnajdzKontrahenta(), b);  // one hit: no pick list
  EXPECT_TRUE(uzytkownik.pokazaneWybory.empty());

  uzytkownik.teksty.push_back(cp("gdańsk"));
  uzytkownik.wybory.push_back({true, 1, {}});
  EXPECT_EQ(ZnajdzKontrahenta(), c);
  ASSERT_EQ(uzytkownik.pokazaneWybory.size(), 1u);
  EXPECT_EQ(uzytkownik.pokazaneWybory[0].pozycje.size(), 2u);
  EXPECT_EQ(uzytkownik.pokazaneWybory[0].podpis, cp("Znalazłem!"));
  EXPECT_EQ(uzytkownik.zachetyTekstow.back(), "Szukany tekst");

  uzytkownik.teksty.push_back("");
  EXPECT_EQ(ZnajdzKontrahenta(), nullptr);

  uzytkownik.teksty.push_back("Warszawa");
  try {
    ZnajdzKontrahenta();
    FAIL();
  } catch (const Wyjatek& w) {
    EXPECT_EQ(w.Komunikat(), cp("Niestety, nic nie znalazłem!"));
  }
}

TEST_F(BazaStron, WypelnienieListyWlascicieli) {
  Dodaj(ListaUzytkownikow(), "u1");
  tQpdItem* u2 = Dodaj(ListaUzytkownikow(), "u2", "", true);
  Dodaj(ListaKontrahentow(), "k1", "", true);
  ListaKontrahentow().Add(nullptr);  // an empty slot is packed away
  KontrolkaDanych k;
  k.rodzaj = RodzajKontrolkiDanych::Nazwy;
  WypelnijListeDanych(k, ListaUzytkownikow(), true);
  WypelnijListeDanych(k, ListaKontrahentow(), false);
  ASSERT_EQ(k.pozycje.size(), 3u);
  EXPECT_EQ(k.pozycje[0].tekst, "u1 sp.");
  EXPECT_EQ(k.pozycje[2].tekst, "k1 sp.");
  EXPECT_EQ(k.Wybrana(), u2);  // the default user
  EXPECT_EQ(ListaKontrahentow().Count(), 1);

  KontrolkaDanych z;
  z.rodzaj = RodzajKontrolkiDanych::ListaZaznaczen;
  u2->Dane.Konto = "123";
  u2->Dane.Bank = "PKO";
  WypelnijListeDanych(z, ListaUzytkownikow(), true);
  EXPECT_EQ(z.pozycje[1].tekst, ItemHtml(*u2) + "<br>konto 123 (PKO)");
  EXPECT_EQ(z.pozycje[0].tekst, ItemHtml(*StronaNa(ListaUzytkownikow(), 0)));
}

TEST_F(BazaStron, SortowanieIOpisy) {
  Dodaj(ListaKontrahentow(), "z");
  Dodaj(ListaKontrahentow(), cp("Ą"));
  Dodaj(ListaKontrahentow(), "a");
  Dodaj(ListaKontrahentow(), "B");
  SortujDane(ListaKontrahentow(), 0);
  std::string ids;
  for (int i = 0; i < 4; ++i) ids += StronaNa(ListaKontrahentow(), i)->Dane.id;
  EXPECT_EQ(ids, cp("aĄBz"));

  TDane d;
  d.Firma = "Firma";
  EXPECT_EQ(OpisDanych(d), "Firma<br>, <b> </b><br>NIP: <b></b>");

  tQpdItem s;
  EXPECT_EQ(WierszBazy(s), "-</b>");
  s.Dane.id = "X";
  s.Dane.Nazwa = "Iks";
  s.Domyslny = true;
  EXPECT_EQ(WierszBazy(s), cp("<b>X</b>: Iks<br>,  <b></b><br>NIP:  · REGON:  · PESEL: "
                              "<br><b>· domyślny »</b>"));
  s.Dane.id.clear();
  EXPECT_EQ(WierszBazy(s).rfind("Iks<br>", 0), 0u);
  s.Dane.id = "X";
  EXPECT_EQ(PytanieOUsuniecie(s), cp("Czy chcesz usunąć ten element z bazy?\r\n(X) Iks • ,   •  "));
}

TEST(NumeryKontrolne, Cyfry) {
  struct Przypadek {
    const char* numer;
    bool nip, regon, pesel;
  };
  // Valid: NIP 1234563218, REGON 123456785, PESEL 44051401359.
  for (const auto& p : std::initializer_list<Przypadek>{
           {"123-456-32-18", true, false, false},
           {"1234563219", false, false, false},
           {"123456321", false, false, false},
           {"", false, false, false},
           {"123456785", false, true, false},
           {"123456786", false, false, false},
           {"44051401359", false, false, true},
           {"44051401358", false, false, false},
       }) {
    SCOPED_TRACE(p.numer);
    EXPECT_EQ(PoprawnyNIP(p.numer), p.nip);
    EXPECT_EQ(PoprawnyRegon(p.numer), p.regon);
    EXPECT_EQ(PoprawnyPesel(p.numer), p.pesel);
  }
}

TEST(NumeryKontrolne, NipZSumaDziesiec) {
  // Find a NIP whose weighted sum gives 10 modulo 11: its check digit is 0.
  const int wagi[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  std::string nip = "000000000";
  for (int n = 100000000; n < 100010000; ++n) {
    std::string c = std::to_string(n);
    int suma = 0;
    for (int i = 0; i < 9; ++i) suma += wagi[i] * (c[static_cast<size_t>(i)] - '0');
    if (suma % 11 == 10) {
      nip = c;
      break;
    }
  }
  EXPECT_TRUE(PoprawnyNIP(nip + "0"));
  EXPECT_FALSE(PoprawnyNIP(nip + "1"));
}

}  // namespace
}  // namespace drogowid
