/*
 * Checks the due-date reminders built from a car list: which dates of cars in use fall within a
 * number of days or are already past, how they are ordered and worded, and the stored settings for
 * the day count and the start-up window. `PrzegladTerminow` recomputes its rows whenever its
 * settings change or a car is edited through the installed window hook. A test clock fixes today,
 * while the command-line test uses the real clock and checks exit codes.
 */
#include "vehicles/Terminy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "finance/DaneKredytu.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"
#include "store/Ustawienia.h"
#include "support/Srodowisko.h"
#include "support/UruchomCli.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

// Converts the cp1250 texts from the code into UTF-8, so expectations can be written as UTF-8
// literals.
std::string U(const std::string& cp1250) {
  return Cp1250NaUtf8(cp1250);
}

TSamochod* Samochod(tQpdList& lista, const char* numer, bool uzywany = true) {
  auto* s = new TSamochod;
  s->MStr[1] = numer;
  s->MStr[2] = "Opel Astra";
  // `MBool[1]` marks a car in use; cars not in use get no reminders.
  s->MBool[1] = uzywany;
  lista.Add(s);
  return s;
}

// Cars with a date on each side of every bound, today being 10 March 2024.
class Terminy : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasySamochodow();
    dzis = KodujDate(2024, 3, 10);
    auto* a = Samochod(lista, "WA 1");
    a->MDate[4] = dzis + 14;  // insurance exactly 14 days ahead: shown
    a->MDate[3] = dzis + 15;  // inspection a day later: not yet
    a->MDate[9] = dzis - 1;   // next service missed yesterday
    auto* b = Samochod(lista, "KR 2");
    // The .5 adds a time of day, but the distance is still reported in whole days: "za 3 dni".
    b->MDate[7] = dzis + 3 + 0.5;  // next instalment, with its time of day
    // Four decimal places, shown as "1 234,50 zł".
    b->MCur[4] = 12345000;
    auto* c = Samochod(lista, "PO 3", false);  // out of use: never reminded
    c->MDate[4] = dzis - 30;
    // No "next instalment" date: the schedule's first instalment from today on.
    auto* d = Samochod(lista, "GD 4");
    TDaneKredytu kredyt;
    kredyt.UstawIloscRat(2);
    // The first instalment lies 11 days back and is skipped; the one at today + 10 is reported as
    // 104,00 zł.
    kredyt.UstawRate(1, {dzis - 11, 30, 1000000, 50000});
    kredyt.UstawRate(2, {dzis + 10, 61, 1000000, 40000});
    kredyt.UstawPrzeliczony(true);
    d->Kredyt = kredyt.bajty();
    d->MaKredyt = true;
    lista.Add(std::make_unique<TSamochod>());  // a car without dates
  }

  test::FolderTestowy folder;
  tQpdList lista;
  double dzis = 0;
};

TEST_F(Terminy, WithinTheDaysOrPastMostUrgentFirst) {
  // Today at 18:00 with 14 days: the inspection at +15 and the car out of use whose insurance is
  // 30 days late are left out, and the rest are sorted by days left: -1, 3, 10, 14.
  const auto terminy = TerminySamochodow(lista, dzis + 0.75, 14);
  std::vector<std::string> linie;
  for (const auto& t : terminy) linie.push_back(U(OpisTerminu(t)));
  EXPECT_EQ(linie, (std::vector<std::string>{
                       "WA 1 - Opel Astra: następny przegląd do 9-03-2024 (wczoraj)",
                       "KR 2 - Opel Astra: rata kredytu 1\u00a0234,50 zł do 13-03-2024 (za 3 dni)",
                       "GD 4 - Opel Astra: rata kredytu 104,00 zł do 20-03-2024 (za 10 dni)",
                       "WA 1 - Opel Astra: ubezpieczenie do 24-03-2024 (za 14 dni)",
                   }));
  EXPECT_EQ(U(OpisTerminuHtml(terminy[0])),
            "<b>WA 1 - Opel Astra</b>: następny przegląd do <font color=\"clRed\"><b>9-03-2024"
            "</b></font> (wczoraj)");

  // No days ahead: only what falls today or is past.
  lista.Add(new TSamochod);
  auto* dzisiaj = dynamic_cast<TSamochod*>(lista.Get(lista.N() - 1));
  dzisiaj->MBool[1] = true;
  dzisiaj->MDate[3] = dzis;
  // With 0 days, only yesterday's missed service and the inspection set for today remain.
  const auto zero = TerminySamochodow(lista, dzis, 0);
  ASSERT_EQ(zero.size(), 2u);
  EXPECT_EQ(zero[0].dni, -1);
  EXPECT_EQ(zero[1].samochod, dzisiaj);
  EXPECT_EQ(U(OdlegloscTerminu(zero[1].dni)), "dzisiaj");
  EXPECT_EQ(U(OdlegloscTerminu(-5)), "5 dni po terminie");
}

TEST_F(Terminy, SettingsAreOnWithFourteenDaysAndStored) {
  test::ZegarTestowy zegar(dzis);
  PrzegladTerminow p(lista);
  // With nothing stored, reminders at start-up are on and cover 14 days.
  EXPECT_TRUE(p.ustawienia.naStarcie);
  EXPECT_EQ(p.ustawienia.dni, 14);
  EXPECT_EQ(p.wiersze.size(), 4u);
  EXPECT_EQ(U(p.tytul), "Terminy w ciągu 14 dni i już minione:");

  // One day keeps only the missed service, and the title switches to the singular "dnia".
  p.UstawDni(1);
  EXPECT_EQ(p.wiersze.size(), 1u);
  EXPECT_EQ(U(p.tytul), "Terminy w ciągu 1 dnia i już minione:");
  p.UstawNaStarcie(false);
  // Each setter stores its value, so a fresh load sees both changes.
  const auto wczytane = UstawieniaTerminow::Wczytaj();
  EXPECT_FALSE(wczytane.naStarcie);
  EXPECT_EQ(wczytane.dni, 1);
  // A damaged value stays within bounds.
  WriteSetting(SekcjaTerminow(), "IleDni", "-7");
  // A negative stored count is clamped to 0.
  EXPECT_EQ(UstawieniaTerminow::Wczytaj().dni, 0);
}

TEST_F(Terminy, TheStartUpWindowOnlyWhenOnAndSomethingIsDue) {
  test::ZegarTestowy zegar(dzis);
  int pokazan = 0;
  UstawOknoTerminow([&](PrzegladTerminow& p) {
    ++pokazan;
    EXPECT_FALSE(p.wiersze.empty());
  });
  EXPECT_TRUE(PokazTerminyNaStarcie(lista));
  EXPECT_EQ(pokazan, 1);

  UstawieniaTerminow u;
  u.naStarcie = false;
  u.Zapisz();
  EXPECT_FALSE(PokazTerminyNaStarcie(lista));

  u.naStarcie = true;
  u.Zapisz();
  // Sixty days back, even the missed service lies 59 days ahead, so nothing is due and no window
  // opens.
  zegar.Ustaw(dzis - 60);  // nothing within 14 days of then
  EXPECT_FALSE(PokazTerminyNaStarcie(lista));
  EXPECT_EQ(pokazan, 1);
  // The main window's entry shows it anyway.
  UstawOknoTerminow([&](PrzegladTerminow& p) {
    ++pokazan;
    EXPECT_EQ(U(p.tytul), "Żaden termin nie wypada w ciągu 14 dni ani nie minął.");
  });
  // Unlike the start-up path, this always opens the window, even with no rows.
  PokazTerminy(lista);
  EXPECT_EQ(pokazan, 2);
  // Removes the hook so it does not outlive the test.
  UstawOknoTerminow(nullptr);
}

TEST_F(Terminy, ARowOpensItsCarAndTheListFollowsTheChange) {
  test::ZegarTestowy zegar(dzis);
  PrzegladTerminow p(lista);
  // With no car window installed, opening a row fails.
  EXPECT_FALSE(p.Otworz(0));  // no car window installed
  TSamochod* otwarty = nullptr;
  Okna().edycjaSamochodu = [&](TSamochod& s) {
    otwarty = &s;
    s.MDate[9] = dzis + 180;  // the service booked
    return true;
  };
  EXPECT_TRUE(p.Otworz(0));
  EXPECT_EQ(otwarty, lista.Get(0));
  // The edit moves the service 180 days ahead, so the list drops that row and keeps three.
  EXPECT_EQ(p.wiersze.size(), 3u);
  // Only three rows remain, so index 3 is out of range.
  EXPECT_FALSE(p.Otworz(3));
  Okna().edycjaSamochodu = nullptr;
}

std::string Plik(tQpdList& lista) {
  tQpdStream s;
  lista.WriteToStream(s);
  return s.Bajty();
}

TEST_F(Terminy, CommandLineExitsOneWhenSomethingIsDue) {
  if (!test::MamCli()) GTEST_SKIP() << "DROGOWID_CLI not set";
  // The command reads today from the system clock.
  tQpdList dzisiejsza;
  auto* a = Samochod(dzisiejsza, "WA 1");
  // The command uses the system clock, so dates are set relative to the real today, not to `dzis`.
  a->MDate[4] = Dzis() + 7;
  a->MDate[3] = Dzis() - 2;
  const auto plik = folder / "kopia.dat";
  test::ZapiszPlik(plik, Plik(dzisiejsza));

  const auto w = test::UruchomCli({"terminy", "--plik", plik.string()});
  // Exit code 1 means something is due; the past inspection is listed before the insurance.
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.wyjscie,
            "Terminy w ciągu 14 dni i już minione:\n"
            "WA 1 - Opel Astra: badanie techniczne do " +
                U(DataKrotko(Dzis() - 2)) +
                " (2 dni po terminie)\n"
                "WA 1 - Opel Astra: ubezpieczenie do " +
                U(DataKrotko(Dzis() + 7)) + " (za 7 dni)\n");

  // A zero date counts as no date, so only the insurance at +7 remains, and it is outside 6 days.
  a->MDate[3] = 0;
  test::ZapiszPlik(plik, Plik(dzisiejsza));
  const auto nic = test::UruchomCli({"terminy", "--dni", "6", "--plik", plik.string()});
  EXPECT_EQ(nic.kod, 0);
  EXPECT_EQ(nic.wyjscie, "Żaden termin nie wypada w ciągu 6 dni ani nie minął.\n");

  // The program's own file, found as the program finds it (under DROGOWID_ROOT): absent.
  EXPECT_EQ(test::UruchomCli({"terminy"}).kod, 2);
  // A file cut to 40 bytes cannot be read, which is exit code 2, as are a missing file and bad
  // `--dni` values.
  test::ZapiszPlik(plik, Plik(dzisiejsza).substr(0, 40));
  EXPECT_EQ(test::UruchomCli({"terminy", "--plik", plik.string()}).kod, 2);
  EXPECT_EQ(test::UruchomCli({"terminy", "--dni", "-1"}).kod, 2);
  EXPECT_EQ(test::UruchomCli({"terminy", "--dni"}).kod, 2);
}

}  // namespace
}  // namespace drogowid
