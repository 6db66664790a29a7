#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"
#include "vehicles/ImportWpisow.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"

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
