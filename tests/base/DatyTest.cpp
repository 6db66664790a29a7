#include "base/Daty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

#include "base/Kodowanie.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

std::string Utf8(const std::string& cp1250) {
  return Cp1250NaUtf8(cp1250);
}

const double maj3 = KodujDate(2002, 5, 3);                          // a Friday
const double gru21 = KodujDate(2002, 12, 21) + KodujCzas(9, 5, 7);  // a Saturday

TEST(FormatujDate, GenitiveRomanAndLibraryCodes) {
  struct {
    const char* format;
    double data;
    const char* wynik;
  } przypadki[] = {
      {"d mmmmm yyyy, %R", maj3, "3 maja 2002, V"},
      {"d.%r.yyyy", maj3, "3.v.2002"},
      {"dd/mm/yy", maj3, "03-05-02"},
      {"mmm mmmm", gru21, "gru grudzień"},
      {"ddd dddd", gru21, "So sobota"},
      {"h:mm:ss, hh:nn", gru21, "9:05:07, 09:05"},
      {"'d' \"yyyy\" #x# `x`", maj3, "d yyyy \"x\" 'x'"},
      {"ddddd", maj3, "2002-05-03"},
      {"dddddd", maj3, "3 maj 2002"},
      {"h:mm am/pm", KodujDate(2002, 5, 3) + KodujCzas(15, 30, 0), "3:30 pm"},
      {"c", gru21, "2002-12-21 09:05:07"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(Utf8(FormatujDate(p.format, p.data)), p.wynik);
  EXPECT_EQ(FormatujDate("d mmmmm yyyy", 0), "-");
}

TEST(Daty, FixedFormats) {
  EXPECT_EQ(Utf8(DataDlugo(gru21)), "sobota, 21 grudnia 2002");
  EXPECT_EQ(Utf8(DataSlownie(maj3)), "3 maja 2002");
  EXPECT_EQ(Utf8(DataDlugoZGodzina(gru21)), "sobota, 21 grudnia 2002, 9:05");
  EXPECT_EQ(Utf8(DataGodzina(gru21)), "so, 21 gru 2002, 9:05");
  EXPECT_EQ(DataKrotko(maj3), "3-05-2002");
  EXPECT_EQ(DataKrotko(0), "-");
  EXPECT_EQ(DataKrotkoLubNic(0), "");
  EXPECT_EQ(DataDlugo(0), "-");
}

TEST(Daty, DueDateColours) {
  test::ZegarTestowy zegar(KodujDate(2024, 3, 10) + 0.75);
  const double dzis = KodujDate(2024, 3, 10);
  const std::string czerwona = "<font color=\"clRed\"><b>";
  const std::string granatowa = "<font color=\"clNavy\"><b>";
  EXPECT_EQ(DataTerminu(dzis), granatowa + "10-03-2024</b></font>");
  EXPECT_EQ(DataTerminu(dzis + 13.9), granatowa + "23-03-2024</b></font>");
  EXPECT_EQ(DataTerminu(dzis + 14), "24-03-2024");
  EXPECT_EQ(DataTerminu(dzis - 1), czerwona + "9-03-2024</b></font>");
  EXPECT_EQ(DataCzerwona(dzis - 1), "<font color=\"clRed\">9-03-2024</font>");
  EXPECT_EQ(DataCzerwona(dzis), "10-03-2024");
  EXPECT_EQ(DataCzerwona(0), "-");
}

TEST(Daty, SpansAndDurations) {
  EXPECT_EQ(CzasTrwania(3), "-");
  EXPECT_EQ(CzasTrwania(2 + KodujCzas(1, 2, 3)), "1:02:03");
  EXPECT_EQ(CzasTrwania(KodujCzas(0, 0, 0, 500)), "0:00");
  struct {
    double odstep;
    const char* tekst;
  } przypadki[] = {
      {KodujCzas(1, 5, 3), "1 godz. 5 min. 3 sek."},
      {KodujCzas(1, 0, 0), "1 godz. 0 sek."},
      {KodujCzas(0, 0, 2, 500), "2 sek."},
      {KodujCzas(0, 0, 1, 250), "1,25 sek."},
      {KodujCzas(0, 0, 0, 45), "0,05 sek."},
      {KodujCzas(0, 0, 0, 995), "1,00 sek."},
      {KodujCzas(0, 0, 1, 0), "1 sek."},
      {0, "0 sek."},
  };
  for (const auto& p : przypadki) EXPECT_EQ(CzasTekst(p.odstep), p.tekst) << p.tekst;
}

TEST(DataWzgledna, AroundTheFixedTexts) {
  test::ZegarTestowy zegar(KodujDate(2024, 3, 10) + 0.5);
  const double dzis = KodujDate(2024, 3, 10);
  struct {
    int dni;
    const char* tekst;
  } przypadki[] = {
      {0, "dzisiaj"},
      {1, "jutro"},
      {2, "pojutrze"},
      {3, "za 3 dni"},
      {7, "za tydzień"},
      {29, "za 29 dni"},
      {30, "za miesiąc"},
      {31, "za miesiąc"},
      {59, "za 59 dni"},
      {60, "za 1 miesiąc"},
      {100, "za 3 miesiące"},
      {-1, "wczoraj"},
      {-3, "3 dni temu"},
      {-5, "prawie tydzień temu"},
      {-10, "ponad tydzień temu"},
      {-22, "22 dni temu"},
      {-29, "ponad cztery tygodnie temu"},
      {-31, "miesiąc temu"},
      {-32, "32 dni temu"},
      {-62, "2 miesiące temu"},
      {-160, "5 miesięcy temu"},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(Utf8(DataWzgledna(dzis + p.dni)), p.tekst) << p.dni;
  }
  EXPECT_EQ(Utf8(DataWzgledna(dzis - 1 + 0.9)), "wczoraj");
  EXPECT_EQ(DataWzgledna(0), "-");
}

TEST(Daty, TimesAsNumbers) {
  int h = 0, m = 0, s = 0, ms = 0;
  DekodujCzas(GodzinaZLiczby(2575), h, m, s, ms);
  EXPECT_EQ(h * 100 + m, 2359);
  EXPECT_EQ(LiczbaZGodziny(GodzinaZLiczby(-830)), 830);
  EXPECT_EQ(LiczbaZGodziny(5 + KodujCzas(7, 45, 30)), 745);
  EXPECT_EQ(SekundyCzasu(1.5), 129600);
  EXPECT_EQ(SekundyCzasu(KodujCzas(1, 2, 3)), 3723);
  EXPECT_EQ(SekundyCzasu(-0.5), 0);
}

// Every accepted form gives the day typed; anything else, impossible days included, is
// refused rather than read as another day.
TEST(Daty, TypedDates) {
  const double gru1 = KodujDate(2026, 12, 1);
  const std::pair<const char*, std::optional<double>> przypadki[] = {
      {"1-12-2026", gru1},
      {"1.12.2026", gru1},
      {"1/12/2026", gru1},
      {"2026-12-01", gru1},
      {" 01-12-2026 ", gru1},
      {"01122026", gru1},
      {"2026-2-5", KodujDate(2026, 2, 5)},
      {"29.02.2024", KodujDate(2024, 2, 29)},
      {"", 0.0},
      {"   ", 0.0},
      {"31-02-2026", std::nullopt},
      {"29-02-2025", std::nullopt},
      {"31-04-2026", std::nullopt},
      {"2025-02-29", std::nullopt},
      {"0-12-2026", std::nullopt},
      {"1-13-2026", std::nullopt},
      {"1-12-26", std::nullopt},
      {"1.12-2026", std::nullopt},
      {"2026.12.01", std::nullopt},
      {"1-12-2026-", std::nullopt},
      {"1-12-1899", std::nullopt},
      {"a-12-2026", std::nullopt},
      {"1122026", std::nullopt},
  };
  for (const auto& [tekst, data] : przypadki) EXPECT_EQ(DataZTekstu(tekst), data) << tekst;
  EXPECT_EQ(Utf8(ZlaDataWPolu("31-02-2026", "Data:")),
            "Data \"31-02-2026\" w polu \"Data:\" jest niepoprawna albo takiego dnia nie ma. "
            "Wpisz dzień jako d-mm-rrrr, d.mm.rrrr, d/mm/rrrr albo rrrr-mm-dd.");
}

TEST(Daty, TypedHours) {
  const std::pair<const char*, std::optional<int>> przypadki[] = {
      {"7:45", 745},          {"07:45", 745},          {"745", 745},
      {"0745", 745},          {"7.45", 745},           {"7", 700},
      {"23:59", 2359},        {" 0:00 ", 0},           {"", std::nullopt},
      {"2575", std::nullopt}, {"24:00", std::nullopt}, {"7:60", std::nullopt},
      {"7:5", std::nullopt},  {"12345", std::nullopt}, {"7:4a", std::nullopt},
  };
  for (const auto& [tekst, godzina] : przypadki) EXPECT_EQ(GodzinaZTekstu(tekst), godzina) << tekst;
}

TEST(Daty, CalendarHelpers) {
  EXPECT_EQ(DniWMiesiacu(2, 2024), 29);
  EXPECT_EQ(DniWMiesiacu(2, 1900), 28);
  EXPECT_EQ(DniWMiesiacu(4, 2023), 30);
  EXPECT_EQ(DniWMiesiacu(0, 2023), 0);
  EXPECT_EQ(DniWMiesiacu(13, 2023), 0);
  EXPECT_EQ(DniWRoku(2024), 366);
  EXPECT_EQ(DniWRoku(1900), 366);
  EXPECT_EQ(DniWRoku(2023), 365);

  const double sierpien = KodujDate(2023, 8, 15) + 0.3;
  EXPECT_EQ(PierwszyDzienMiesiaca(sierpien), KodujDate(2023, 8, 1));
  EXPECT_EQ(OstatniDzienMiesiaca(sierpien), KodujDate(2023, 8, 31));
  EXPECT_EQ(OstatniDzienMiesiaca(KodujDate(2024, 2, 3)), KodujDate(2024, 2, 29));
  EXPECT_EQ(PierwszyDzienRoku(sierpien), KodujDate(2023, 1, 1));
  EXPECT_EQ(OstatniDzienRoku(sierpien), KodujDate(2023, 12, 31));
  EXPECT_EQ(PoczatekKwartalu(sierpien), KodujDate(2023, 7, 1));
  EXPECT_EQ(KoniecKwartalu(sierpien), KodujDate(2023, 9, 30));
  EXPECT_EQ(KoniecKwartalu(KodujDate(2023, 1, 1)), KodujDate(2023, 3, 31));

  EXPECT_EQ(DataZLiczby(20240229), KodujDate(2024, 2, 29));
  EXPECT_EQ(DataZLiczby(20230229), 0);
  EXPECT_EQ(DataZLiczby(0), 0);
  EXPECT_EQ(DataZLiczby(99991399), 0);

  EXPECT_EQ(DzienTygodnia(0), 7);
  EXPECT_EQ(DzienTygodnia(maj3), 6);
}

TEST(Daty, DamagedDatesGiveNoCalendarDate) {
  for (double zla : {1e300, -1e300, std::nan(""), 3e6}) {
    int r = 1, m = 1, d = 1;
    DekodujDate(zla, r, m, d);
    EXPECT_EQ(r + m + d, 0);
    EXPECT_EQ(DataKrotko(zla), "-");  // no calendar has it
    EXPECT_EQ(DataWzgledna(zla), "-");
    const double przesunieta = DodajMiesiace(3, zla);  // left as it was
    EXPECT_TRUE(przesunieta == zla || (std::isnan(przesunieta) && std::isnan(zla)));
    EXPECT_EQ(DzienTygodnia(zla), 0);
  }
  EXPECT_EQ(SekundyCzasu(1e300), INT64_MAX);
  EXPECT_EQ(SekundyCzasu(std::nan("")), 0);
}

TEST(DodajMiesiace, ClampsTheDayAndMovesOneMonthPerStep) {
  struct {
    int n;
    double data, wynik;
  } przypadki[] = {
      {1, KodujDate(2023, 1, 31), KodujDate(2023, 2, 28)},
      {2, KodujDate(2024, 1, 31), KodujDate(2024, 3, 29)},
      {-1, KodujDate(2023, 3, 31), KodujDate(2023, 2, 28)},
      {12, KodujDate(2024, 2, 29), KodujDate(2025, 2, 28)},
      {-13, KodujDate(2020, 1, 15), KodujDate(2018, 12, 15)},
      {36, KodujDate(2020, 1, 15), KodujDate(2023, 1, 15)},
      {-60, KodujDate(2020, 5, 31), KodujDate(2015, 5, 28)},
      {0, KodujDate(2020, 1, 15) + 0.5, KodujDate(2020, 1, 15) + 0.5},
      {1, KodujDate(9999, 12, 15), KodujDate(9999, 12, 15)},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(DataKrotko(DodajMiesiace(p.n, p.data)), DataKrotko(p.wynik)) << p.n;
  }
}

}  // namespace
}  // namespace drogowid
