#include "vehicles/EdycjaSamochodu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "finance/DaneAmortyzacji.h"
#include "finance/DaneKredytu.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"
#include "support/KomunikatBledu.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/EwidencjaVat.h"
#include "vehicles/Kilometrowka.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

const double kDzis = KodujDate(2026, 2, 10);

std::string Komunikat(const std::function<void()>& f) {
  return test::KomunikatBledu(f);
}

class EdycjaSamochodu : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasySamochodow();
    wlasciciel.Dane.Nazwa = "Firma";
    uzytkownik.Dane.Nazwa = "Jan";
    uzytkownik.DaneSkarbowe->NIP = "123";
  }
  void TearDown() override { ZwolnijDaneSamochodow(); }

  TSamochod* Istniejacy(const std::string& numer) {
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = numer;
    s->MStr[2] = "Fiat";
    TSamochod* w = s.get();
    Qpd_dm_Samochod().ListaSamochodow.Add(std::move(s));
    return w;
  }

  test::FolderTestowy folder;
  test::ZegarTestowy zegar{kDzis};
  test::SkryptowanaInterakcja u;
  tQpdItem wlasciciel, uzytkownik;
};

TEST_F(EdycjaSamochodu, NowySamochodKolejnoscSprawdzen) {
  NowySamochodLogika n(kDzis);
  EXPECT_EQ(n.pola.ewEwidencjiOd, kDzis);
  EXPECT_TRUE(n.pola.cbUzywany);
  EXPECT_EQ(Komunikat([&] { n.Zapisz(); }), "Wybierz właściciela pojazdu!");
  n.cbWlasciciel.pozycje = {{"Firma", &wlasciciel}};
  n.cbWlasciciel.wybrana = 0;
  EXPECT_EQ(Komunikat([&] { n.Zapisz(); }), "Wybierz Uzytkownika!");
  n.cbUzytkownik.pozycje = {{"Jan", &uzytkownik}};
  n.cbUzytkownik.wybrana = 0;
  // The duplicate check comes first and finds nothing in an empty list.
  EXPECT_EQ(Komunikat([&] { n.Zapisz(); }), "Musisz podać numer rejestracyjny samochodu!");
  Istniejacy("WA 1");
  n.pola.eNumerRej = "wa 1";
  EXPECT_EQ(Komunikat([&] { n.Zapisz(); }), "Samochód o takim numerze jest już w bazie!");
  n.pola.eNumerRej = "WA 2";
  EXPECT_EQ(Komunikat([&] { n.Zapisz(); }), "Musisz podać markę i model samochodu!");
  n.pola.eMarkaModel = "Skoda";
  n.pola.eUwagi = "nie dla nowego";
  n.pola.eSumaPolisy = 1234.5;
  TSamochod* s = n.Zapisz();
  EXPECT_EQ(Qpd_dm_Samochod().BiezacySamochod, s);
  EXPECT_EQ(Qpd_dm_Samochod().ListaSamochodow.Count(), 2);
  EXPECT_EQ(s->Wlasciciel.Nazwa, "Firma");
  EXPECT_EQ(s->Uzytkownik.Nazwa, "Jan");
  EXPECT_EQ(s->DaneSkarboweUzytkownika.NIP, "123");
  EXPECT_EQ(s->MCur[1], 12345000);
  EXPECT_TRUE(s->MBool[1]);
  EXPECT_EQ(s->MDate[2], kDzis);
  EXPECT_TRUE(s->MStr[5].empty());
  EXPECT_FALSE(s->MaKredyt || s->MaAmortyzacje);
  EXPECT_EQ(s->Przejazdy->Count() + s->Koszty->Count(), 0);
}

TEST_F(EdycjaSamochodu, StronyWlascicielaIUzytkownika) {
  RejestrujKlasyStron();
  for (tQpdList* l : {&ListaUzytkownikow(), &ListaKontrahentow()}) {
    l->FreeAll();
    l->FileName.clear();
  }
  auto dodaj = [](tQpdList& l, const char* nazwa) {
    auto p = std::make_unique<tQpdItem>();
    p->Dane.Nazwa = nazwa;
    l.Add(std::move(p));
  };
  dodaj(ListaUzytkownikow(), "Moja firma");
  dodaj(ListaKontrahentow(), "Klient");
  NowySamochodLogika n(kDzis);
  auto nazwy = [](const KontrolkaDanych& k) {
    std::string w;
    for (const auto& p : k.pozycje) w += p.strona->Dane.Nazwa + ";";
    return w;
  };
  EXPECT_EQ(nazwy(n.cbWlasciciel), "Moja firma;Klient;");
  EXPECT_EQ(nazwy(n.cbUzytkownik), "Klient;Moja firma;");

  OknaStron okna;
  okna.edytor = [](TDane& kopia, tQpdItem*, const std::string&) {
    kopia.Nazwa = "Nowa firma";
    return true;
  };
  UstawOknaStron(okna);
  n.DodajWlasciciela();
  EXPECT_EQ(nazwy(n.cbWlasciciel), "Moja firma;Nowa firma;Klient;");
  ASSERT_NE(n.cbWlasciciel.Wybrana(), nullptr);
  EXPECT_EQ(n.cbWlasciciel.Wybrana()->Dane.Nazwa, "Nowa firma");
  EXPECT_EQ(nazwy(n.cbUzytkownik), "Klient;Moja firma;Nowa firma;");
  UstawOknaStron({});
  for (tQpdList* l : {&ListaUzytkownikow(), &ListaKontrahentow()}) l->FreeAll();
}

TEST_F(EdycjaSamochodu, EdycjaPodWlasnymNumerem) {
  TSamochod* a = Istniejacy("WA 1");
  Istniejacy("WA 2");
  EdycjaSamochoduLogika e(*a);
  e.pola.eUwagi = "uwagi";
  EXPECT_NO_THROW(e.Zapisz());
  EXPECT_EQ(a->MStr[5], "uwagi");
  e.pola.eNumerRej = "wa 2";
  EXPECT_EQ(Komunikat([&] { e.Zapisz(); }), "Samochód o takim numerze jest już w bazie!");
  e.pola.eNumerRej = "";
  EXPECT_EQ(Komunikat([&] { e.Zapisz(); }), "Musisz podać numer rejestracyjny samochodu!");
}

// The registration number is trimmed before the checks: blanks are no number, and a
// trailing space does not make a second car of the same number.
TEST_F(EdycjaSamochodu, NumerPrzycietyPrzedSprawdzeniem) {
  Istniejacy("WX 1234A");
  TSamochod* b = Istniejacy("WX 9");
  const std::pair<const char*, const char*> przypadki[] = {
      {"   ", "Musisz podać numer rejestracyjny samochodu!"},
      {"WX 1234A ", "Samochód o takim numerze jest już w bazie!"},
      {" wx 1234a", "Samochód o takim numerze jest już w bazie!"},
  };
  for (const auto& [numer, komunikat] : przypadki) {
    NowySamochodLogika n(kDzis);
    n.cbWlasciciel.pozycje = {{"Firma", &wlasciciel}};
    n.cbWlasciciel.wybrana = 0;
    n.cbUzytkownik.pozycje = {{"Jan", &uzytkownik}};
    n.cbUzytkownik.wybrana = 0;
    n.pola.eMarkaModel = "Skoda";
    n.pola.eNumerRej = numer;
    EXPECT_EQ(Komunikat([&] { n.Zapisz(); }), komunikat) << numer;
    EdycjaSamochoduLogika e(*b);
    e.pola.eNumerRej = numer;
    EXPECT_EQ(Komunikat([&] { e.Zapisz(); }), komunikat) << numer;
  }
  EXPECT_EQ(Qpd_dm_Samochod().ListaSamochodow.Count(), 2);
  EdycjaSamochoduLogika e(*b);
  e.pola.eNumerRej = " WX 10 ";
  e.Zapisz();
  EXPECT_EQ(b->MStr[1], "WX 10");
}

TEST_F(EdycjaSamochodu, UjemnaStawkaIRyczaltOdrzucone) {
  TSamochod* a = Istniejacy("WA 1");
  a->MCur[5] = 5000;
  a->MInt[8] = 300;
  const struct {
    double stawka;
    int ryczalt;
    const char* komunikat;
  } przypadki[] = {
      {-0.5, 300, "Stawka kilometrówki nie może być ujemna!"},
      {0.5, -100, "Ryczałt miesięczny nie może być ujemny!"},
  };
  for (const auto& c : przypadki) {
    EdycjaSamochoduLogika e(*a);
    e.pola.eStawkaKilometrowki = c.stawka;
    e.pola.eRyczaltPrac = c.ryczalt;
    EXPECT_EQ(Komunikat([&] { e.Zapisz(); }), c.komunikat);
  }
  EXPECT_EQ(a->MCur[5], 5000);
  EXPECT_EQ(a->MInt[8], 300);
}

TEST_F(EdycjaSamochodu, AmortyzacjaZostajePoZapisz) {
  TSamochod* a = Istniejacy("WA 1");
  a->MCur[2] = 500000000;
  a->MInt[7] = 60;
  EdycjaSamochoduLogika e(*a);
  ASSERT_TRUE(e.RatyAmortyzacji([](TDaneAmortyzacji& blok) {
    EXPECT_EQ(blok.WartoscPoczatkowa(), 500000000);
    EXPECT_EQ(blok.Miesiace(), 60);
    blok.UstawMiesiace(36);
    blok.UstawWartoscPoczatkowa(400000000);
    blok.UstawHarmonogram(true);
    return true;
  }));
  EXPECT_FALSE(a->MaAmortyzacje);  // the car changes only with "Zapisz"
  e.Zapisz();
  EXPECT_TRUE(a->MaAmortyzacje);
  EXPECT_EQ(a->MInt[7], 36);
  EXPECT_EQ(a->MCur[2], 400000000);
  EXPECT_TRUE(a->MBool[9]);
  EXPECT_FALSE(e.Kredyt([](TDaneKredytu&) { return false; }));
  EXPECT_FALSE(a->MaKredyt);

  // Values typed into the dialog before opening the schedule are the schedule's.
  e.pola.eWartoscPoczatkowa = 80000;
  e.pola.eAmortyzacjaIleMcy = 48;
  e.pola.ewEwidencjiOd = KodujDate(2026, 3, 1);
  e.pola.cbLiczAmortyzacje = true;
  EXPECT_FALSE(e.RatyAmortyzacji([](TDaneAmortyzacji& blok) {
    EXPECT_EQ(blok.WartoscPoczatkowa(), 800000000);
    EXPECT_EQ(blok.Miesiace(), 48);
    EXPECT_EQ(blok.DataPoczatkowa(), KodujDate(2026, 3, 1));
    EXPECT_TRUE(blok.MaHarmonogram());
    return false;
  }));
  EXPECT_EQ(a->MInt[7], 36);  // a cancelled window changes nothing
}

// "licz amortyzację" ticked: the schedule is made when the car is saved, without opening
// "Raty amortyzacji..."; negative amounts are refused naming the field, the car unchanged.
TEST_F(EdycjaSamochodu, HarmonogramPowstajePrzyZapisieUjemneKwotyOdrzucone) {
  TSamochod* a = Istniejacy("WA 1");
  const struct {
    double wartosc, polisa, rata;
    const char* komunikat;
  } zle[] = {
      {-1000, 0, 0, "Wartość początkowa nie może być ujemna!"},
      {1000, -1, 0, "Suma polisy AC nie może być ujemna!"},
      {1000, 0, -5, "Kwota najbliższej raty nie może być ujemna!"},
  };
  for (const auto& c : zle) {
    EdycjaSamochoduLogika e(*a);
    e.pola.eWartoscPoczatkowa = c.wartosc;
    e.pola.eSumaPolisy = c.polisa;
    e.pola.eNajblizszaRataIle = c.rata;
    EXPECT_EQ(Komunikat([&] { e.Zapisz(); }), c.komunikat);
  }
  EXPECT_EQ(a->MCur[2], 0);
  EdycjaSamochoduLogika e(*a);
  e.pola.ewEwidencjiOd = KodujDate(2026, 1, 10);
  e.pola.eWartoscPoczatkowa = 200700;
  e.pola.eAmortyzacjaIleMcy = 60;
  e.pola.cbLiczAmortyzacje = true;
  e.Zapisz();
  ASSERT_TRUE(a->MaAmortyzacje);
  const TDaneAmortyzacji blok(a->Amortyzacja.Odczyt());
  ASSERT_EQ(blok.LiczbaOdpisow(), 60);
  EXPECT_EQ(blok.Odpis(1).kwota, 33450000);
  EXPECT_EQ(blok.Odpis(1).data, KodujDate(2026, 2, 28));
}

// "Anuluj" (the logic dropped without "Zapisz") leaves the car as it was after the owner,
// the user, the depreciation and the loan were changed from the dialog; "Zapisz" stores
// them all, and a second opening of a window starts from what the first returned.
TEST_F(EdycjaSamochodu, ZmianyOkienDopieroPoZapisz) {
  TSamochod* a = Istniejacy("WA 1");
  a->Wlasciciel.Nazwa = "Firma";
  a->Uzytkownik.Nazwa = "Jan";
  a->MInt[7] = 60;
  OknaStron okna;
  okna.edytor = [](TDane& kopia, tQpdItem*, const std::string&) {
    kopia.Nazwa += " nowa";
    return true;
  };
  UstawOknaStron(okna);
  auto zmien = [](EdycjaSamochoduLogika& e) {
    ASSERT_TRUE(e.EdytujWlasciciela());
    ASSERT_TRUE(e.EdytujUzytkownika());
    ASSERT_TRUE(e.RatyAmortyzacji([](TDaneAmortyzacji& blok) {
      blok.UstawMiesiace(24);
      return true;
    }));
    ASSERT_TRUE(e.Kredyt([](TDaneKredytu& blok) {
      blok.bajty()[0] = 7;
      return true;
    }));
  };
  {
    EdycjaSamochoduLogika e(*a);
    zmien(e);
    EXPECT_EQ(e.wlasciciel.Nazwa, "Firma nowa");
    EXPECT_EQ(e.pola.eAmortyzacjaIleMcy, 24);
  }
  EXPECT_EQ(a->Wlasciciel.Nazwa, "Firma");
  EXPECT_EQ(a->Uzytkownik.Nazwa, "Jan");
  EXPECT_EQ(a->MInt[7], 60);
  EXPECT_FALSE(a->MaAmortyzacje || a->MaKredyt);
  EXPECT_EQ(a->Kredyt.Odczyt()[0], 0);

  EdycjaSamochoduLogika e(*a);
  zmien(e);
  ASSERT_TRUE(e.Kredyt([](TDaneKredytu& blok) {
    EXPECT_EQ(blok.bajty()[0], 7);
    return true;
  }));
  e.Zapisz();
  UstawOknaStron({});
  EXPECT_EQ(a->Wlasciciel.Nazwa, "Firma nowa");
  EXPECT_EQ(a->Uzytkownik.Nazwa, "Jan nowa");
  EXPECT_EQ(a->MInt[7], 24);
  EXPECT_TRUE(a->MaAmortyzacje && a->MaKredyt);
  EXPECT_EQ(a->Kredyt.Odczyt()[0], 7);
}

// The VAT record's edits: refused in a wrong order with nothing stored, then stored in
// the car's elements and the owner's settlement period, and read back by a new dialog.
TEST_F(EdycjaSamochodu, EwidencjaVatZapisanaWSamochodzieIUWlasciciela) {
  TSamochod* a = Istniejacy("WA 1");
  TSamochod* b = Istniejacy("WA 2");
  for (TSamochod* s : {a, b}) s->Wlasciciel.NIP = "521-000-11-22";
  EdycjaSamochoduLogika e(*a);
  EXPECT_FALSE(e.pola.cbKwartalne);
  e.pola.eEwidencjaDo = KodujDate(2026, 1, 5);
  EXPECT_EQ(Komunikat([&] { e.Zapisz(); }),
            "Podaj dzień rozpoczęcia ewidencji przebiegu pojazdu albo usuń dzień jej "
            "zakończenia!");
  e.pola.eEwidencjaOd = KodujDate(2026, 1, 10);
  e.pola.eLicznikNaPoczatek = 12345;
  e.pola.cbKwartalne = true;
  EXPECT_EQ(Komunikat([&] { e.Zapisz(); }),
            "Ewidencja przebiegu pojazdu nie może się kończyć przed dniem, w którym się "
            "zaczęła!");
  EXPECT_EQ(a->MDate[kElementPoczatkuEwidencji], 0);
  EXPECT_EQ(a->MInt[kElementLicznikaNaPoczatek], 0);
  EXPECT_FALSE(RozliczeniaKwartalne(*a));

  e.pola.eEwidencjaDo = KodujDate(2026, 1, 10);  // a record of one day is allowed
  e.Zapisz();
  EXPECT_EQ(a->MDate[kElementPoczatkuEwidencji], KodujDate(2026, 1, 10));
  EXPECT_EQ(a->MDate[kElementKoncaEwidencji], KodujDate(2026, 1, 10));
  EXPECT_EQ(a->MInt[kElementLicznikaNaPoczatek], 12345);
  EXPECT_TRUE(RozliczeniaKwartalne(*b));  // the same owner
  EdycjaSamochoduLogika ponownie(*a);
  EXPECT_EQ(ponownie.pola.eEwidencjaOd, KodujDate(2026, 1, 10));
  EXPECT_EQ(ponownie.pola.eLicznikNaPoczatek, 12345);
  EXPECT_TRUE(ponownie.pola.cbKwartalne);
  EXPECT_EQ(EdycjaSamochoduLogika(*b).pola.eEwidencjaOd, 0);
}

// The kind of vehicle: a stored value that is none of the kinds stays until one is
// chosen; a chosen kind reaches MInt[10].
TEST_F(EdycjaSamochodu, RodzajPojazduKilometrowki) {
  TSamochod* a = Istniejacy("WA 1");
  a->MInt[kElementRodzajuPojazdu] = 7;
  EdycjaSamochoduLogika e(*a);
  EXPECT_EQ(e.pola.cbRodzajPojazdu, -1);
  e.Zapisz();
  EXPECT_EQ(a->MInt[kElementRodzajuPojazdu], 7);
  e.pola.cbRodzajPojazdu = static_cast<int>(RodzajPojazdu::Motorower);
  e.Zapisz();
  EXPECT_EQ(RodzajPojazduSamochodu(*a), RodzajPojazdu::Motorower);
  EXPECT_EQ(EdycjaSamochoduLogika(*a).pola.cbRodzajPojazdu, 2);
}

}  // namespace
}  // namespace drogowid
