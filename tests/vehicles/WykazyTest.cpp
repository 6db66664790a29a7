/*
 * Tests of the list views built from trips, costs, fixed routes and cars. Each test fills a plain
 * list through small builders, calls Wypelnij with a filter and the fixed day kDzis, then checks
 * the text of the rows, the totals row and the count label. The fixture registers the car classes
 * before each test and frees the car data after it. It also provides a test folder, a clock
 * stopped at 9:30 on kDzis and scripted answers to dialogs. The period list, the filter's codes
 * and the search for the longest cells are checked on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "finance/DaneKredytu.h"
#include "store/QpdList.h"
#include "support/KomunikatBledu.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/FiltrListy.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"
#include "vehicles/WykazRekordow.h"
#include "vehicles/WykazSamochodow.h"

namespace drogowid {
namespace {

// Every test measures periods against this day, so 2026 is the current year and 2027 the next.
const double kDzis = KodujDate(2026, 2, 10);

// The views produce Windows-1250 text; this turns it into UTF-8 so it can be compared with this
// file's literals.
std::string Utf8(const std::string& s) {
  return Cp1250NaUtf8(s);
}

// Runs f and returns the text of the error it raises, as the shared test helper reports it.
std::string Komunikat(const std::function<void()>& f) {
  return test::KomunikatBledu(f);
}

// Appends a trip from Kraków to Tarnów and returns a raw pointer into it so a test can set more
// fields; after Add the list holds the object. Money is in ten-thousandths of a zloty, so 505000
// shows as 50,50 zł, and a zero date stands for no date.
TStalaTrasa* Przejazd(tQpdList& l, const std::string& nazwa, double wyjazd, double przyjazd = 0,
                      int km = 10, int64_t koszt = 0, bool prywatny = false) {
  auto t = std::make_unique<TStalaTrasa>();
  t->Str[1] = nazwa;
  t->Str[3] = cp("Kraków");
  t->Str[4] = cp("Tarnów");
  t->Int[1] = km;
  t->Cur[1] = koszt;
  t->Bool[1] = prywatny;
  t->Date[1] = wyjazd;
  t->Date[2] = przyjazd;
  TStalaTrasa* w = t.get();
  l.Add(std::move(t));
  return w;
}

// Appends a cost the same way: an amount in ten-thousandths, one date, and the private flag that
// the business-only filter drops.
TKosztSamochodu* Koszt(tQpdList& l, const std::string& nazwa, int64_t kwota, double data,
                       bool prywatny = false) {
  auto k = std::make_unique<TKosztSamochodu>();
  k->Str[1] = nazwa;
  k->Cur[1] = kwota;
  k->Date[1] = data;
  k->Bool[1] = prywatny;
  TKosztSamochodu* w = k.get();
  l.Add(std::move(k));
  return w;
}

class Wykazy : public ::testing::Test {
 protected:
  void SetUp() override { RejestrujKlasySamochodow(); }
  void TearDown() override { ZwolnijDaneSamochodow(); }

  test::FolderTestowy folder;
  test::ZegarTestowy zegar{kDzis + KodujCzas(9, 30, 0)};
  test::SkryptowanaInterakcja u;
};

TEST_F(Wykazy, ListaOkresowOdBiezacegoRoku) {
  const auto okresy = ListaOkresow(kDzis);
  // One entry for the whole base, then four years from 2026 down to 2023. Each year has a
  // whole-year entry and its twelve months from December down, so 1 + 4 × 13 = 53. A year's code
  // ends in 00 and a month's in its number, so the last entry is January 2023, 202301.
  ASSERT_EQ(okresy.size(), 1u + 4 * 13);
  EXPECT_EQ(Utf8(okresy[0].tekst), "- cała baza");
  EXPECT_EQ(okresy[0].kod, 0);
  EXPECT_EQ(Utf8(okresy[1].tekst), "- cały rok 2026");
  EXPECT_EQ(okresy[1].kod, 202600);
  EXPECT_EQ(Utf8(okresy[2].tekst), "grudzień 2026");
  EXPECT_EQ(okresy[2].kod, 202612);
  EXPECT_EQ(okresy.back().kod, 202301);
}

TEST_F(Wykazy, OkresFiltrujeOd1991DoNastepnegoRoku) {
  struct Przypadek {
    int kod;
    bool filtruje;
  } przypadki[] = {{0, false},     {199000, false}, {199100, true}, {200203, true},
                   {201900, true}, {202000, true},  {202400, true}, {202402, true},
                   {202700, true}, {202800, false}, {202413, false}};
  // Codes from 1991 up to the next year, 2027, filter. Zero, 1990, 2028 and month 13 do not, so
  // with kDzis in 2026 the code 202800 is already outside.
  for (const auto& p : przypadki) EXPECT_EQ(OkresFiltruje(p.kod, kDzis), p.filtruje) << p.kod;
  int kod = 0;
  EXPECT_TRUE(KodOkresu("202402", kDzis, kod));
  EXPECT_EQ(kod, 202402);
  EXPECT_TRUE(KodOkresu("2024", kDzis, kod));
  EXPECT_EQ(kod, 202400);
  // Two-digit years, month 13, years before 1991, letters and five digits are all refused.
  for (const char* zly : {"24", "202413", "1990", "abcd", "20240"})
    EXPECT_FALSE(KodOkresu(zly, kDzis, kod)) << zly;
}

TEST_F(Wykazy, PrzejazdyWierszeISumy) {
  tQpdList l;
  const double d = KodujDate(2002, 12, 21);
  // 9:05 to 11:35 is 2:30:00, and 10:00 to 9:45 the next day is 23:45:00. Together they make
  // 26:15, shown as "1 dni, 2:15:00". The costs add up to 505000 + 1000000 = 1505000, that is
  // 150,50 zł, and the distances to 120 + 80 = 200 km.
  Przejazd(l, "Dojazd", d + KodujCzas(9, 5, 0), d + KodujCzas(11, 35, 0), 120, 505000);
  Przejazd(l, "Powrót", d + KodujCzas(10, 0, 0), d + 1 + KodujCzas(9, 45, 0), 80, 1000000);
  WykazPrzejazdow w(&l);
  w.Wypelnij({}, kDzis);
  ASSERT_EQ(w.IloscWierszy(), 2);
  // Four grid rows: the header, the two trips and the totals row.
  EXPECT_EQ(w.WierszeSiatki(), 4);
  const auto& r = w.Wiersz(1);
  EXPECT_EQ(r[0], "1");
  EXPECT_EQ(r[1], "<b>Dojazd</b>");
  EXPECT_EQ(Utf8(r[3]), "so, 21 gru 2002, 9:05");
  EXPECT_EQ(r[6], "120");
  EXPECT_EQ(r[7], "2:30:00");
  EXPECT_EQ(Utf8(r[8]), "<p align=\"alRight\">50,50 zł</b>");
  EXPECT_EQ(w.Wiersz(2)[7], "23:45:00");
  const auto& s = w.Suma();
  EXPECT_EQ(s[0], "");
  EXPECT_EQ(s[6], "200");
  EXPECT_EQ(s[7], "1 dni, 2:15:00");
  EXPECT_EQ(Utf8(s[8]), "150,50 zł");
  EXPECT_EQ(Utf8(w.TekstIlosci()), "Lista pzejazdów...|ilość: 2");
  EXPECT_EQ(w.Tabela().size(), 4u);
}

TEST_F(Wykazy, NajdluzszeWierszeBezFormatowaniaWskazujaNajdluzszeTeksty) {
  tQpdList l;
  const double d = KodujDate(2024, 2, 1);
  for (int i = 0; i < 60; ++i) {
    // Names past 36 letters are shortened: with and without a blank to cut at.
    const std::string nazwa =
        std::string(static_cast<size_t>(i % 45 + 1), 'a') + (i % 7 == 0 ? " koniec trasy" : "");
    // Distances are negative for the first rows (i = 0 gives -50). Durations run from 0 to 1.8
    // days in steps of 0.45, and the comment in Str[2] reaches 69 letters, so every column has
    // cells of many lengths.
    TStalaTrasa* t =
        Przejazd(l, nazwa, d + i, d + i + (i % 5) * 0.45, i * 37 % 1001 - 50, i * 12345 % 999999);
    t->Str[2] = std::string(static_cast<size_t>(i * 7 % 70), 'k');
  }
  WykazPrzejazdow w(&l);
  w.Wypelnij({}, kDzis);
  // For each column it returns the rows of the three longest cells followed by the totals row,
  // IloscWierszy() + 1. The test checks that the longest cell among them equals the longest cell
  // of the whole column.
  const auto najdluzsze = w.NajdluzszeWiersze(3);
  const auto tabela = w.Tabela();
  ASSERT_EQ(najdluzsze.size(), tabela[0].size());
  for (size_t k = 0; k < najdluzsze.size(); ++k) {
    size_t wszystkie = 0, wybrane = 0;
    for (int r = 1; r <= w.IloscWierszy(); ++r)
      wszystkie = std::max(wszystkie, tabela[static_cast<size_t>(r)][k].size());
    ASSERT_EQ(najdluzsze[k].size(), 4u) << k;  // three and the totals row
    EXPECT_EQ(najdluzsze[k].back(), w.IloscWierszy() + 1);
    for (int r : najdluzsze[k])
      if (r <= w.IloscWierszy())
        wybrane = std::max(wybrane, tabela[static_cast<size_t>(r)][k].size());
    EXPECT_EQ(wybrane, wszystkie) << k;
  }
  // Rows and cells asked one by one are those of the whole table.
  for (int r = 1; r < static_cast<int>(tabela.size()); ++r) {
    WierszWykazu komorki;
    w.KomorkiSiatki(r, komorki);
    EXPECT_EQ(komorki, tabela[static_cast<size_t>(r)]) << r;
    for (size_t k = 0; k < komorki.size(); ++k)
      EXPECT_EQ(w.KomorkaSiatki(r, static_cast<int>(k)), komorki[k]) << r << ' ' << k;
  }
}

TEST_F(Wykazy, DataGodzinaJakFormatDaty) {
  // Covers the zero date, a negative date, a moment a millisecond before midnight, a leap day and
  // 31 December 9999.
  for (double d : {0.0, 1.0, -700.25, 2.0 + KodujCzas(23, 59, 59, 999), kDzis + 0.5,
                   KodujDate(2024, 2, 29) + KodujCzas(7, 5, 0), KodujDate(9999, 12, 31)})
    EXPECT_EQ(DataGodzina(d), MaleLitery(FormatujDate("ddd, d mmm yyyy, h:mm", d))) << d;
}

// A trip of a day or more shows its days as the totals row does (the row of a 38-hour
// trip and the totals of it alone agree).
TEST_F(Wykazy, PrzejazdDluzszyNizDobaIBezDat) {
  tQpdList l;
  const double d = KodujDate(2024, 2, 1);
  // One day and 14 hours gives "1 dni, 14:00:00". The next two trips add 0 and 2 days, so the
  // totals come to 3 days and 14 hours.
  Przejazd(l, "Długi", d, d + 1 + KodujCzas(14, 0, 0));
  Przejazd(l, "Bez dat", 0, 0);
  Przejazd(l, "Dwie doby", d, d + 2);
  // Added with its departure only: it has no duration and adds none to the total.
  Przejazd(l, "Bez przyjazdu", d + KodujCzas(8, 0, 0), 0);
  WykazPrzejazdow w(&l);
  w.Wypelnij({}, kDzis);
  EXPECT_EQ(w.Wiersz(1)[7], "1 dni, 14:00:00");
  EXPECT_EQ(w.Wiersz(2)[3], "-");
  EXPECT_EQ(w.Wiersz(2)[5], "-");
  // A length of whole days shows its days, with "-" in place of the hours.
  EXPECT_EQ(w.Wiersz(3)[7], "2 dni, -");
  EXPECT_EQ(w.Wiersz(4)[5], "-");
  EXPECT_EQ(w.Wiersz(4)[7], "-");
  EXPECT_EQ(w.Suma()[7], "3 dni, 14:00:00");
  // The longest cell of the column is found without formatting it.
  EXPECT_EQ(w.NajdluzszeWiersze(1)[7].front(), 1);
}

// The subtitle of a printout names what the filter actually applied.
TEST_F(Wykazy, OpisFiltruJakZastosowany) {
  const std::string tylko = cp("tylko służbowe");
  const struct {
    bool otwarty;
    int okres;
    const char* nazwa;
    bool tylkoSluzbowe;
    const char* opis;
  } przypadki[] = {
      {false, 202411, "Biuro", true, "- cała baza"},  // panel closed: nothing filters
      {true, 0, "", false, "- cała baza"},
      {true, 202411, "", false, "listopad 2024"},
      {true, 202400, "", true, "- cały rok 2024, tylko służbowe"},
      {true, 198001, "Biuro", false, "- cała baza, nazwa zawiera \"Biuro\""},  // filters nothing
  };
  // Each case sets the four fields of a fresh filter one by one. The period 198001 lies before
  // 1991, so it adds nothing to the description, while the name part still does.
  for (const auto& p : przypadki) {
    FiltrListy f;
    f.otwarty = p.otwarty;
    f.okres = p.okres;
    f.nazwa = p.nazwa;
    f.tylkoSluzbowe = p.tylkoSluzbowe;
    EXPECT_EQ(Utf8(f.Opis(kDzis, tylko)), p.opis) << p.okres;
  }
}

// Values of a damaged or hostile file: totals stop at the range's end and say so, dates
// no calendar has show as "-".
TEST_F(Wykazy, WartosciSpozaZakresu) {
  tQpdList l;
  const double d = KodujDate(2024, 2, 1);
  // A and B each have INT32_MAX km, 2147483647, and the other two rows have 1 km each. The km
  // total is therefore 2 × 2147483647 + 2 = 4294967296, beyond any 32-bit int. The two INT64_MAX
  // costs overflow, so the cost total reads "poza zakresem".
  Przejazd(l, "A", d, d + 0.5, INT32_MAX, INT64_MAX);
  Przejazd(l, "B", d, d + 0.5, INT32_MAX, INT64_MAX);
  // A NaN date and dates of ±1e300 show "-" and add nothing to the duration. The total is then
  // just the two half days of A and B: "1 dni, -".
  Przejazd(l, "NaN", std::nan(""), std::nan(""), 1, 0);
  Przejazd(l, "Daleko", 1e300, -1e300, 1, 0);
  WykazPrzejazdow w(&l);
  w.Wypelnij({}, kDzis);
  ASSERT_EQ(w.IloscWierszy(), 4);
  EXPECT_EQ(w.Suma()[6], "4294967296");
  EXPECT_EQ(Utf8(w.Suma()[8]), "poza zakresem");
  EXPECT_EQ(w.Suma()[7], "1 dni, -");
  for (int r : {3, 4}) {
    EXPECT_EQ(w.Wiersz(r)[3], "-");
    EXPECT_EQ(w.Wiersz(r)[5], "-");
    EXPECT_EQ(w.Wiersz(r)[7], "-");
  }

  tQpdList koszty;
  // INT64_MIN + 1 minus 10 falls below the int64 range, so the cost total also reads "poza
  // zakresem".
  Koszt(koszty, "X", INT64_MIN + 1, d);
  Koszt(koszty, "Y", -10, d);
  WykazKosztow k(&koszty);
  k.Wypelnij({}, kDzis);
  EXPECT_EQ(Utf8(k.Suma()[3]), "poza zakresem");
}

TEST_F(Wykazy, FiltryPrzejazdow) {
  tQpdList l;
  Przejazd(l, "Luty 2024", KodujDate(2024, 2, 5));
  Przejazd(l, "Marzec 2024", KodujDate(2024, 3, 5), 0, 10, 0, true);
  Przejazd(l, "Rok 2002", KodujDate(2002, 2, 5));
  Przejazd(l, "Rok 2026", KodujDate(2026, 1, 5));
  WykazPrzejazdow w(&l);
  // Refills the view with the given filter and joins the names of the rows shown, each followed by
  // ";".
  auto nazwy = [&](const FiltrListy& f) {
    w.Wypelnij(f, kDzis);
    std::string n;
    for (int r = 1; r <= w.IloscWierszy(); ++r) n += w.Obiekt(r)->Str[1] + ";";
    return n;
  };
  // The brace lists give, in order: panel open, name part, business only, period code.
  EXPECT_EQ(nazwy({true, "", false, 202400}), "Luty 2024;Marzec 2024;");
  EXPECT_EQ(nazwy({true, "", false, 202402}), "Luty 2024;");
  EXPECT_EQ(nazwy({true, "", false, 200200}), "Rok 2002;");
  EXPECT_EQ(nazwy({true, "", false, 202600}), "Rok 2026;");
  // The business-only flag drops "Marzec 2024", the one trip marked private.
  EXPECT_EQ(nazwy({true, "", true, 202400}), "Luty 2024;");
  // The name filter finds "rok" in "Rok 2002" and "Rok 2026", whatever the case of the letters.
  EXPECT_EQ(nazwy({true, "rok", false, 0}), "Rok 2002;Rok 2026;");
  // A code beyond the next year filters nothing; a closed panel filters nothing.
  EXPECT_EQ(nazwy({true, "", false, 203000}), "Luty 2024;Marzec 2024;Rok 2002;Rok 2026;");
  EXPECT_EQ(nazwy({false, "rok", true, 202402}), "Luty 2024;Marzec 2024;Rok 2002;Rok 2026;");
  // Nothing left: the header and one empty row, no totals.
  EXPECT_EQ(nazwy({true, "brak", false, 0}), "");
  EXPECT_EQ(w.WierszeSiatki(), 2);
  EXPECT_EQ(w.Tabela().size(), 2u);
}

TEST_F(Wykazy, BiezacyPrzejazdIUsuwanie) {
  tQpdList l;
  WykazPrzejazdow w(&l);
  w.Wypelnij({}, kDzis);
  // With an empty list, any row number raises the empty-list message.
  EXPECT_EQ(Komunikat([&] { w.Biezacy(1); }), "%Lista tras!");
  Przejazd(l, "A", 0, 0, 7);
  Przejazd(l, "B", 0, 0, 9);
  // Only "B" passes the name filter, so row 2 lies past the single row and the view asks for a
  // selection.
  w.Wypelnij({true, "B", false, 0}, kDzis);
  EXPECT_EQ(Komunikat([&] { w.Biezacy(2); }), "%Zaznacz na liście jakąś trasętowar!");

  // The first answer is Cancel, so nothing is removed. With OK, row 1 of the filtered view (trip
  // B) goes and A stays at index 0. Both questions are recorded, and the second holds the trip's
  // name, route and distance.
  u.OdpowiedzAnuluj();
  EXPECT_FALSE(w.Usun(1));
  EXPECT_EQ(l.Count(), 2);
  u.OdpowiedzOK();
  EXPECT_TRUE(w.Usun(1));
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 2u);
  const std::string pytanie = Utf8(u.pokazaneKomunikaty[1].tresc);
  EXPECT_NE(pytanie.find("Czy usunąć ten przejazd z listy?"), std::string::npos) << pytanie;
  EXPECT_NE(pytanie.find("<b>B</b> Kraków-Tarnów, 9 km"), std::string::npos) << pytanie;
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(static_cast<TStalaTrasa*>(l.Get(0))->Str[1], "A");
}

TEST_F(Wykazy, KosztyWierszeSumaIFiltr) {
  tQpdList l;
  Koszt(l, "Paliwo", 1000000, KodujDate(2003, 3, 15));
  Koszt(l, "Myjnia", 505000, KodujDate(2003, 4, 1));
  Koszt(l, "Prywatny", 10000, KodujDate(2003, 4, 2), true);
  WykazKosztow w(&l);
  // The business-only filter leaves two costs, 1000000 + 505000 = 150,50 zł. A closed panel shows
  // all three. The code 200304 keeps April 2003, the two costs of 1 and 2 April.
  w.Wypelnij({true, "", true, 0}, kDzis);
  ASSERT_EQ(w.IloscWierszy(), 2);
  EXPECT_EQ(w.Wiersz(1)[2], "15-03-2003");
  EXPECT_EQ(Utf8(w.Suma()[3]), "150,50 zł");
  EXPECT_EQ(Utf8(w.TekstIlosci()), "Lista kosztów...|ilość: 2");
  w.Wypelnij({false, "", true, 0}, kDzis);
  EXPECT_EQ(w.IloscWierszy(), 3);
  w.Wypelnij({true, "", false, 200304}, kDzis);
  EXPECT_EQ(w.IloscWierszy(), 2);
}

TEST_F(Wykazy, StaleTrasyBezSumy) {
  // Uses the module's own fixed-route list, which TearDown frees.
  auto& l = Qpd_dm_Samochod().ListaStalychTras;
  WykazStalychTras w(&l);
  w.Wypelnij({}, kDzis);
  EXPECT_EQ(Komunikat([&] { w.Biezacy(1); }), "%Lista stałych tras jest pusta!");
  Przejazd(l, "Biuro", 0, 0, 12);
  w.Wypelnij({}, kDzis);
  // Two grid rows, the header and the route: this view has no totals row.
  EXPECT_EQ(w.WierszeSiatki(), 2);
  EXPECT_EQ(w.Wiersz(1)[4], "12");
  EXPECT_EQ(Utf8(w.TekstIlosci()), "Lista stałych tras...|ilość: 1");
  EXPECT_EQ(Komunikat([&] { w.Biezacy(2); }), "%Zaznacz na liście jakąś trasę!");
}

class Rejestr : public Wykazy {};

TEST_F(Rejestr, PustyRejestr) {
  // An empty register still has two grid rows, the header and an empty one.
  WykazSamochodow w;
  w.Wypelnij();
  EXPECT_EQ(w.WierszeSiatki(), 2);
  EXPECT_EQ(Utf8(w.Podsumowanie()), "wyświetlonych samochodów: <b>0</b> w bazie 0<br>");
  // With false, a missing selection gives null; with true, it raises the message.
  EXPECT_EQ(w.ZaznaczonySamochod(1, false), nullptr);
  EXPECT_EQ(Komunikat([&] { w.ZaznaczonySamochod(1, true); }),
            "%Nie zaznaczono żadnego samochodu!");
}

TEST_F(Rejestr, TerminyIKolumny) {
  auto s = std::make_unique<TSamochod>();
  // The plate is longer than the column shows, so its end, "8901", is cut off.
  s->MStr[1] = "KR 123456789012345678901";
  s->MStr[2] = "Skoda";
  s->Wlasciciel.Nazwa = "Firma";
  s->Uzytkownik.Nazwa = "Jan";
  s->MDate[4] = kDzis - 1;   // insurance expired yesterday
  s->MDate[3] = kDzis + 10;  // inspection in 10 days
  s->MDate[9] = kDzis + 20;  // service in 20 days
  s->MInt[4] = 12000;
  TSamochod* wsk = s.get();
  Qpd_dm_Samochod().ListaSamochodow.Add(std::move(s));
  // Wypelnij drops the null entry from the car list itself, leaving one entry.
  Qpd_dm_Samochod().ListaSamochodow.Add(nullptr);
  WykazSamochodow w;
  w.Wypelnij();
  ASSERT_EQ(w.IloscWierszy(), 1);
  EXPECT_EQ(Qpd_dm_Samochod().ListaSamochodow.Count(), 1);  // packed
  EXPECT_EQ(w.Samochod(1), wsk);
  const auto& r = w.Wiersz(1);
  EXPECT_EQ(r[0], "<p align=\"alRight\">1<br></b>");
  EXPECT_NE(r[1].find("\x85</b><br>Skoda</b>"), std::string::npos) << Utf8(r[1]);
  EXPECT_EQ(r[1].find("8901"), std::string::npos);
  EXPECT_EQ(r[2], "<b>Firma</b><br>Jan</b>");
  // Column 3 shows the past insurance date in red and the inspection date, 20-02-2026, in navy.
  // Column 5 shows the mileage 12000 with the service date kDzis + 20, 2-03-2026.
  EXPECT_EQ(r[3],
            "<font color=\"clRed\"><b>9-02-2026</b></font><br>"
            "<font color=\"clNavy\"><b>20-02-2026</b></font></b>");
  // No instalment: the date line alone.
  EXPECT_EQ(r[4], "-<br></b>");
  EXPECT_EQ(r[5], "12000<br>2-03-2026</b>");
  EXPECT_EQ(r[8], "-<br>-</b>");
  EXPECT_EQ(Utf8(w.Podsumowanie()), "wyświetlonych samochodów: <b>1</b> w bazie 1<br>");
}

// Without a typed "Najbliższa rata do" the register shows the stored schedule's next
// instalment, as the reminders do.
TEST_F(Rejestr, RataZHarmonogramuKredytu) {
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "KR 1";
  TDaneKredytu kredyt;
  kredyt.UstawIloscRat(2);
  // The first instalment, 11 days back, is past. The next falls on kDzis + 10, 20-02-2026, and its
  // amounts 1000000 and 40000 add up to 1040000, shown as 104,00 zł.
  kredyt.UstawRate(1, {kDzis - 11, 30, 1000000, 50000});
  kredyt.UstawRate(2, {kDzis + 10, 61, 1000000, 40000});
  kredyt.UstawPrzeliczony(true);
  s->Kredyt = kredyt.bajty();
  s->MaKredyt = true;
  Qpd_dm_Samochod().ListaSamochodow.Add(std::move(s));
  WykazSamochodow w;
  w.Wypelnij();
  EXPECT_EQ(Utf8(w.Wiersz(1)[4]),
            "<font color=\"clNavy\"><b>20-02-2026</b></font><br>104,00 zł</b>");
}

}  // namespace
}  // namespace drogowid
