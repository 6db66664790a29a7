#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"
#include "vehicles/ImportWpisow.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

// The reason ZbudujWpis gives, UTF-8; empty when the record is built.
std::string Powod(RodzajWpisow rodzaj, const PolaWpisu& pola) {
  try {
    ZbudujWpis(rodzaj, pola);
  } catch (const Wyjatek& e) {
    return Cp1250NaUtf8(e.what());
  }
  return "";
}

PolaWpisu Trasa(PolaWpisu zmiany) {
  PolaWpisu p = {{"od", "2024-05-06 08:15"}, {"km", "5"}, {"skad", "A"}, {"dokad", "B"}};
  for (auto& [k, v] : zmiany) p[k] = v;
  return p;
}

PolaWpisu Koszt(PolaWpisu zmiany) {
  PolaWpisu p = {{"nazwa", "Paliwo"}, {"data", "2024-05-07"}, {"kwota", "123"}};
  for (auto& [k, v] : zmiany) p[k] = v;
  return p;
}

// Values a car's record cannot have are refused with the field they came in.
TEST(ImportWpisow, GraniceDatKwotITekstow) {
  RejestrujKlasySamochodow();
  const std::string zaRok = std::to_string(OstatniRokWpisu() + 1) + "-01-01";
  const std::string ostatni = std::to_string(OstatniRokWpisu()) + "-12-31";
  const struct {
    RodzajWpisow rodzaj;
    PolaWpisu pola;
    const char* powod;  // "" when the record is built
  } przypadki[] = {
      {RodzajWpisow::Przejazdy, Trasa({{"od", "0001-01-01"}}),
       "data \"0001-01-01\" w polu \"od\" spoza lat 1950-"},
      {RodzajWpisow::Przejazdy, Trasa({{"od", "9999-12-31"}}), "spoza lat 1950-"},
      // Day 0 of the records is "no date": refused, not stored as none.
      {RodzajWpisow::Przejazdy, Trasa({{"od", "1899-12-30"}}), "spoza lat 1950-"},
      {RodzajWpisow::Przejazdy, Trasa({{"do", zaRok}}), "w polu \"do\" spoza lat"},
      {RodzajWpisow::Przejazdy, Trasa({{"od", "1950-01-01"}}), ""},
      {RodzajWpisow::Przejazdy, Trasa({{"od", ostatni}}), ""},
      {RodzajWpisow::Przejazdy, Trasa({{"koszt", "-5"}}),
       "kwota w polu \"koszt\" nie może być ujemna"},
      {RodzajWpisow::Przejazdy, Trasa({{"koszt", "100000,01"}}), "poza zakresem (do 100"},
      {RodzajWpisow::Przejazdy, Trasa({{"skad", std::string(100000, 'a')}}),
       "pole \"skad\" ma 100000 znaków (najwyżej 250)"},
      {RodzajWpisow::Przejazdy, Trasa({{"komentarz", std::string(2001, 'a')}}),
       "pole \"komentarz\" ma 2001 znaków (najwyżej 2000)"},
      {RodzajWpisow::Przejazdy, Trasa({{"cel", std::string(250, 'a')}}), ""},
      {RodzajWpisow::Koszty, Koszt({{"data", "1899-12-30"}}), "spoza lat 1950-"},
      {RodzajWpisow::Koszty,
       Koszt({{"kwota", "1"}, {"netto", "999999999999,9999"}, {"vat", "-999999999998,9999"}}),
       "w polu \"netto\" poza zakresem (do 10\u00A0000\u00A0000,00 zł)"},
      {RodzajWpisow::Koszty, Koszt({{"kwota", "1"}, {"netto", "2"}, {"vat", "-1"}}),
       "muszą mieć znak kwoty"},
      {RodzajWpisow::Koszty, Koszt({{"kwota", "-123"}, {"netto", "-124"}, {"vat", "1"}}),
       "muszą mieć znak kwoty"},
      {RodzajWpisow::Koszty, Koszt({{"kwota", "10000000,01"}}), "w polu \"kwota\" poza zakresem"},
      {RodzajWpisow::Koszty, Koszt({{"nazwa", std::string(251, 'x')}}),
       "pole \"nazwa\" ma 251 znaków"},
  };
  for (const auto& p : przypadki) {
    const std::string powod = Powod(p.rodzaj, p.pola);
    if (std::string(p.powod).empty())
      EXPECT_EQ(powod, "");
    else
      EXPECT_NE(powod.find(p.powod), std::string::npos) << p.powod << "\n" << powod;
  }
}

// A CSV file is read as what it is, or refused with the line that shows why.
TEST(ImportWpisow, KodowanieICudzyslowyPliku) {
  RejestrujKlasySamochodow();
  const std::string naglowek = "od;km;skad;dokad\n";
  const struct {
    std::string bajty;
    const char* wynik;  // the reason, or "=" and the "skad" of the first trip
  } przypadki[] = {
      {naglowek + "2024-05-06;5;Łódź;Kraków\n", "=Łódź"},
      {"\xEF\xBB\xBF" + naglowek + "2024-05-06;5;Łódź;Kraków\n", "=Łódź"},
      {naglowek + cp("2024-05-06;5;Łódź;Kraków\n"), "=Łódź"},
      // UTF-8 with one stray byte: not Windows-1250 mojibake.
      {naglowek + "2024-05-06;5;Łódź;Kraków\n2024-05-07;5;Łódź;Krak\xF3w\n",
       "wiersz 3: bajt 0xF3 nie jest znakiem UTF-8"},
      {naglowek + "2024-05-06;5;A\x98;B\n", "wiersz 2: bajt 0x98 nie jest znakiem ani UTF-8, ani"},
      {naglowek + std::string("2024-05-06;5;A\0B;C\n", 20), "wiersz 2: bajt NUL"},
      {naglowek + "2024-05-06;5;Kra\"ków;B\n", "wiersz 2: cudzysłów w środku pola"},
      {naglowek + "2024-05-06;5;\"A\"x;B\n", "wiersz 2: tekst po cudzysłowie"},
      {naglowek + "2024-05-06;5;A;B\n2024-05-07;5;\"A;B\n", "wiersz 3: cudzysłów otwarty tutaj"},
      {naglowek + "2024-05-06;5; \"A;1\";B\n", "=A;1"},
      {"od;km;skad;dokad;km\n2024-05-06;5;A;B;6\n",
       "wiersz 1: pole \"km\" ma dwie kolumny (2 i 5)"},
  };
  for (const auto& p : przypadki) {
    tQpdList lista;
    std::string wynik;
    try {
      const ImportWpisow i = PrzygotujImport(RodzajWpisow::Przejazdy, p.bajty, {}, lista);
      wynik = "=" + Cp1250NaUtf8(i.nowe.at(0)->Str[3]);
    } catch (const Wyjatek& e) {
      wynik = Cp1250NaUtf8(e.what());
    }
    EXPECT_NE(wynik.find(p.wynik), std::string::npos) << p.wynik << "\n" << wynik;
  }
}

}  // namespace
}  // namespace drogowid

namespace drogowid {
namespace {

// Amounts as exports write them; a single separator stays the decimal one.
TEST(ImportWpisow, KwotyJakWEksportach) {
  const struct {
    std::string tekst;
    int64_t kwota;  // -1: refused
  } przypadki[] = {
      {"1.234,50", 12345000},
      {"1 234,50", 12345000},
      {"1\xA0"
       "234,50",
       12345000},
      {"1234.50", 12345000},
      {"1,234.50", 12345000},
      {"1.234.567", 12345670000},
      {"-1.234,50", -12345000},
      {"12,50 z\xB3", 125000},
      {"12.50 PLN", 125000},
      {"12,50z\xB3", 125000},
      {"1.234", 12340},
      {"1.23,4", -1},
      {"12.345,6.7", -1},
      {"1.2345.678", -1},
      {"z\xB3", -1},
      {",50", 5000},
      {"1,,5", -1},
  };
  for (const auto& p : przypadki) {
    int64_t k = -1;
    const bool ok = CzytajKwote(p.tekst, k);
    EXPECT_EQ(ok ? k : -1, p.kwota) << p.tekst;
  }
}

TSamochod* DodajSamochod(tQpdList& lista, const char* numer) {
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = numer;
  TSamochod* w = s.get();
  lista.Add(std::move(s));
  return w;
}

// A fuel card's statement for two cars (Windows-1250, the card issuer's columns).
const std::string kWyciag =
    cp("Data transakcji;Godzina;Nr karty;Nr rejestracyjny;Stacja;Produkt;Ilość [l];Cena;"
       "Wartość netto;VAT;Wartość brutto\r\n"
       "2024-05-02;08:10;7001;WX 1000A;Stacja 1;ON;40,5;6,50;214,02;49,23;263,25\r\n"
       "02.05.2024;09:00;7002;wx-2000b;Stacja 2;Pb95;38;6,79;209,67;48,22;257,89 zł\r\n"
       "2024-05-03;10:00;7001;WX1000A;Stacja 1;Myjnia;;;40,65;9,35;50,00\r\n"
       "2024-05-04;11:00;7003;WZ 9999;Stacja 3;AdBlue;5;2,46;10,00;2,30;12,30\r\n"
       "2024-05-05;12:00;7002;WX 2000B;Serwis;Wymiana oleju;;;1.003,66;230,84;1.234,50\r\n");

const TKosztSamochodu& Koszt(const ImportWpisow& i, size_t n) {
  return static_cast<const TKosztSamochodu&>(*i.nowe.at(n));
}

// Each row goes to the car it names; with one car chosen, the others' rows are left out.
TEST(ImportWpisow, WyciagKartyDlaDwochSamochodow) {
  RejestrujKlasySamochodow();
  tQpdList samochody;
  TSamochod* a = DodajSamochod(samochody, "WX 1000A");
  TSamochod* b = DodajSamochod(samochody, "WX 2000B");

  ImportDoSamochodow i =
      PrzygotujImportSamochodow(RodzajWpisow::Koszty, kWyciag, {}, samochody, nullptr);
  ASSERT_EQ(i.samochody.size(), 2u);
  EXPECT_EQ(i.samochody[0].first, a);
  EXPECT_EQ(i.samochody[1].first, b);
  const ImportWpisow& ia = i.samochody[0].second;
  const ImportWpisow& ib = i.samochody[1].second;
  ASSERT_EQ(ia.nowe.size(), 2u);
  ASSERT_EQ(ib.nowe.size(), 2u);
  EXPECT_EQ(Koszt(ia, 0).Cur[1], 2632500);
  EXPECT_EQ(Koszt(ia, 0).Cur[kElementNetto], 2140200);
  EXPECT_EQ(KwotyKosztuSamochodu(Koszt(ia, 0)).rodzaj, RodzajKosztu::Paliwo);
  EXPECT_EQ(KwotyKosztuSamochodu(Koszt(ia, 1)).rodzaj, RodzajKosztu::Serwis);
  EXPECT_EQ(Koszt(ib, 0).Cur[1], 2578900);
  EXPECT_EQ(KwotyKosztuSamochodu(Koszt(ib, 0)).rodzaj, RodzajKosztu::Paliwo);
  EXPECT_EQ(Koszt(ib, 1).Cur[1], 12345000);
  EXPECT_EQ(KwotyKosztuSamochodu(Koszt(ib, 1)).rodzaj, RodzajKosztu::Serwis);
  ASSERT_EQ(i.bezSamochodu.size(), 1u);
  EXPECT_EQ(i.bezSamochodu[0].linia, 5);
  EXPECT_EQ(i.bezSamochodu[0].numer, "WZ 9999");

  // From WX 1000A: WX 2000B's rows are reported, never added to it.
  i = PrzygotujImportSamochodow(RodzajWpisow::Koszty, kWyciag, {}, samochody, a);
  ASSERT_EQ(i.samochody.size(), 1u);
  EXPECT_EQ(i.samochody[0].first, a);
  EXPECT_EQ(i.samochody[0].second.nowe.size(), 2u);
  std::vector<int> linie;
  for (const auto& w : i.bezSamochodu) linie.push_back(w.linia);
  EXPECT_EQ(linie, (std::vector<int>{3, 5, 6}));
  EXPECT_NE(Cp1250NaUtf8(i.bezSamochodu[0].powod).find("inny samochód"), std::string::npos);

  // Without a registration column every row needs the chosen car.
  const std::string bezNumeru = "data;nazwa;kwota\n2024-05-02;Paliwo;10\n";
  i = PrzygotujImportSamochodow(RodzajWpisow::Koszty, bezNumeru, {}, samochody, nullptr);
  EXPECT_TRUE(i.samochody.empty());
  ASSERT_EQ(i.bezSamochodu.size(), 1u);
  i = PrzygotujImportSamochodow(RodzajWpisow::Koszty, bezNumeru, {}, samochody, b);
  ASSERT_EQ(i.samochody.size(), 1u);
  EXPECT_EQ(i.samochody[0].first, b);
}

// A kind column's words, or the kind the name suggests; an unknown word is refused.
TEST(ImportWpisow, RodzajeKosztow) {
  RejestrujKlasySamochodow();
  tQpdList lista;
  const ImportWpisow i = PrzygotujImport(RodzajWpisow::Koszty,
                                         "data;nazwa;kwota;kategoria\n"
                                         "2024-05-02;Polisa 123;900;OC\n"
                                         "2024-05-02;Polisa 124;500;AC\n"
                                         "2024-05-02;Rata 5/36;1200;leasing\n"
                                         "2024-05-02;Tankowanie;100;LPG\n"
                                         "2024-05-02;Tankowanie;90;\n"
                                         "2024-05-02;Opłata;20;inny\n",
                                         {}, lista);
  const RodzajKosztu oczekiwane[] = {RodzajKosztu::UbezpieczenieOC, RodzajKosztu::UbezpieczenieAC,
                                     RodzajKosztu::Leasing,         RodzajKosztu::Paliwo,
                                     RodzajKosztu::Paliwo,          RodzajKosztu::Inny};
  ASSERT_EQ(i.nowe.size(), std::size(oczekiwane));
  for (size_t n = 0; n < i.nowe.size(); ++n)
    EXPECT_EQ(KwotyKosztuSamochodu(Koszt(i, n)).rodzaj, oczekiwane[n]) << n;
  try {
    PrzygotujImport(RodzajWpisow::Koszty, "data;nazwa;kwota;rodzaj\n2024-05-02;X;1;bzdura\n", {},
                    lista);
    ADD_FAILURE();
  } catch (const Wyjatek& e) {
    EXPECT_NE(Cp1250NaUtf8(e.what()).find("wiersz 2: nieznany rodzaj kosztu \"bzdura\""),
              std::string::npos)
        << Cp1250NaUtf8(e.what());
  }
}

// A logger's export: date and time apart, decimal kilometres, the trip's type in words.
TEST(ImportWpisow, EksportLokalizatora) {
  RejestrujKlasySamochodow();
  const std::string naglowek =
      "\xEF\xBB\xBF"
      "Data rozpoczęcia;Godzina rozpoczęcia;Data zakończenia;Godzina zakończenia;Dystans [km];"
      "Miejsce rozpoczęcia;Miejsce zakończenia;Typ\n";
  tQpdList lista;
  const ImportWpisow i = PrzygotujImport(RodzajWpisow::Przejazdy,
                                         naglowek +
                                             "2024-05-06;07:45;2024-05-06;08:30;24,6;Kraków;"
                                             "Wieliczka;Służbowy\n"
                                             "06.05.2024;17:05;06.05.2024;17:50;24,5;Wieliczka;"
                                             "Kraków;Prywatny\n"
                                             "2024-05-07;9:00;;9:10;3;A;B;S\n",
                                         {}, lista);
  ASSERT_EQ(i.nowe.size(), 3u);
  const auto& t0 = *i.nowe[0];
  EXPECT_DOUBLE_EQ(t0.Date[1], KodujDate(2024, 5, 6) + KodujCzas(7, 45, 0));
  EXPECT_DOUBLE_EQ(t0.Date[2], KodujDate(2024, 5, 6) + KodujCzas(8, 30, 0));
  EXPECT_EQ(t0.Int[1], 25);
  EXPECT_FALSE(t0.Bool[1]);
  EXPECT_EQ(i.nowe[1]->Int[1], 25);
  EXPECT_TRUE(i.nowe[1]->Bool[1]);
  EXPECT_DOUBLE_EQ(i.nowe[2]->Date[2], KodujDate(2024, 5, 7) + KodujCzas(9, 10, 0));
  ASSERT_EQ(i.uwagi.size(), 2u);
  EXPECT_EQ(Cp1250NaUtf8(i.uwagi[0]), "wiersz 2: 24,6 km zaokrąglono do 25 km");

  // 1/0 in a type column do not say which is private: mapped, 1 is private.
  const std::string liczby = naglowek + "2024-05-06;07:45;2024-05-06;08:30;5;A;B;1\n";
  try {
    PrzygotujImport(RodzajWpisow::Przejazdy, liczby, {}, lista);
    ADD_FAILURE();
  } catch (const Wyjatek& e) {
    EXPECT_NE(Cp1250NaUtf8(e.what()).find("kolumna \"Typ\" wygląda na typ przejazdu"),
              std::string::npos)
        << Cp1250NaUtf8(e.what());
  }
  const ImportWpisow m =
      PrzygotujImport(RodzajWpisow::Przejazdy, liczby, {{"prywatny", "Typ"}}, lista);
  ASSERT_EQ(m.nowe.size(), 1u);
  EXPECT_TRUE(m.nowe[0]->Bool[1]);
}

}  // namespace
}  // namespace drogowid

namespace drogowid {
namespace {

// A column whose name holds a comma can be mapped; a field name still ends a pair.
TEST(ImportWpisow, MapaKolumnZPrzecinkiem) {
  const auto m = CzytajMapeKolumn(RodzajWpisow::Koszty, "kwota=Wartość, zł,data=Dzień,nazwa=A,B");
  EXPECT_EQ(m.at("kwota"), "Wartość, zł");
  EXPECT_EQ(m.at("data"), "Dzień");
  EXPECT_EQ(m.at("nazwa"), "A,B");
  EXPECT_EQ(CzytajMapeKolumn(RodzajWpisow::Koszty, "kwota=A,").at("kwota"), "A");
  EXPECT_THROW(CzytajMapeKolumn(RodzajWpisow::Koszty, "x=B,kwota=A"), Wyjatek);
}

}  // namespace
}  // namespace drogowid
