#include "vehicles/Kilometrowka.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

std::string U(const std::string& cp1250) {
  return Cp1250NaUtf8(cp1250);
}

constexpr int64_t Zl(double zl) {
  return static_cast<int64_t>(zl * 10000 + 0.5);
}

TStalaTrasa& Przejazd(TSamochod& s, double data, int km, bool prywatny = false) {
  auto* t = new TStalaTrasa;
  t->Str[1] = "trasa";
  t->Str[3] = cp("Kraków");
  t->Str[4] = cp("Tarnów");
  t->Str[6] = "spotkanie z klientem";
  t->Int[1] = km;
  t->Bool[1] = prywatny;
  t->Date[1] = data + 0.375;
  s.Przejazdy->Add(t);
  return *t;
}

void DopiszStawki(const std::string& wiersze) {
  ASSERT_TRUE(
      ZapiszPlikAtomowo(ProgramFolder() + kPlikStawekKilometrowki, "od;rodzaj;stawka\n" + wiersze));
}

// An employee's private car of 1 200 cm³ with its user's name and address.
class KilometrowkaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.MStr[1] = "KR 12345";
    s.MInt[1] = 1200;
    s.MBool[kElementPrywatnegoPojazdu] = true;
    s.Uzytkownik.ImieNazwisko = "Jan Nowak";
    s.Uzytkownik.Adres = cp("ul. Długa 5");
    s.Uzytkownik.Kod = "30-001";
    s.Uzytkownik.Miasto = cp("Kraków");
    s.Wlasciciel.Nazwa = "Firma Sp. z o.o.";
    s.Wlasciciel.Adres = cp("ul. Krótka 1");
    s.Wlasciciel.Kod = "30-002";
    s.Wlasciciel.Miasto = cp("Kraków");
    s.Wlasciciel.NIP = "123-456-32-18";
  }

  static std::vector<std::string> Kolumna(const Kilometrowka& k, size_t kolumna) {
    std::vector<std::string> c;
    for (const auto& w : k.Tabela()) c.push_back(U(w[kolumna]));
    return c;
  }

  test::FolderTestowy folder;
  TSamochod s;
  const double luty = KodujDate(2024, 2, 1), koniecLutego = KodujDate(2024, 2, 29);
};

TEST(StawkaKilometrowki, CapacityKindDayAndOwnRate) {
  test::FolderTestowy folder;
  struct Przypadek {
    int pojemnosc;
    RodzajPojazdu rodzaj;
    int64_t wlasna;
    double dzien;
    int64_t stawka;
  } przypadki[] = {
      {900, RodzajPojazdu::Samochod, 0, KodujDate(2024, 5, 1), Zl(0.89)},
      {901, RodzajPojazdu::Samochod, 0, KodujDate(2024, 5, 1), Zl(1.15)},
      {0, RodzajPojazdu::Samochod, 0, KodujDate(2024, 5, 1), 0},  // capacity unknown
      {0, RodzajPojazdu::Motocykl, 0, KodujDate(2024, 5, 1), Zl(0.69)},
      {50, RodzajPojazdu::Motorower, 0, KodujDate(2024, 5, 1), Zl(0.42)},
      {1600, RodzajPojazdu::Samochod, 0, KodujDate(2023, 1, 17), Zl(1.15)},
      {1600, RodzajPojazdu::Samochod, 0, KodujDate(2023, 1, 16), 8358},  // the older rate
      {1600, RodzajPojazdu::Samochod, 0, KodujDate(2007, 2, 28), 0},     // before any row
      {1600, RodzajPojazdu::Samochod, Zl(0.80), KodujDate(2024, 5, 1), Zl(0.80)},
      {800, RodzajPojazdu::Samochod, Zl(2.00), KodujDate(2024, 5, 1), Zl(0.89)},  // a maximum
  };
  for (const auto& p : przypadki) {
    TSamochod s;
    s.MInt[1] = p.pojemnosc;
    s.MCur[5] = p.wlasna;
    UstawRodzajPojazdu(s, p.rodzaj);
    EXPECT_EQ(StawkaKilometrowki(s, p.dzien + 0.5), p.stawka)
        << p.pojemnosc << " cm3, " << DataKrotko(p.dzien);
  }
}

TEST(StawkaKilometrowki, RowsOfTheFileAndItsErrors) {
  std::vector<std::string> bledy;
  const auto stawki = CzytajStawkiKilometrowki(
      "# komentarz\r\nod;rodzaj;stawka\r\n2025-03-01;MOTOCYKL;0.7\r\n"
      "2025-13-01;motocykl;1\r\n2025-04-01;rower;1\r\n2025-04-01;motorower;-1\r\n"
      "2025-04-01;motorower;1,12345\r\n2025-04-01;motorower;1;2\r\n",
      "plik", &bledy);
  ASSERT_EQ(stawki.size(), 1u);
  EXPECT_EQ(stawki[0].rodzaj, RodzajStawki::Motocykl);
  EXPECT_EQ(stawki[0].stawka, Zl(0.70));
  EXPECT_EQ(stawki[0].od, KodujDate(2025, 3, 1));
  ASSERT_EQ(bledy.size(), 5u);
  EXPECT_EQ(U(bledy[0]),
            "plik stawek plik, wiersz 4: niepoprawny wiersz \"2025-13-01;motocykl;1\"");
}

TEST_F(KilometrowkaTest, ARateChangeInsideTheMonthPricesEachTripOnItsDay) {
  DopiszStawki("2024-02-15;samochod_powyzej_900;1,30\n");
  Przejazd(s, KodujDate(2024, 2, 20), 100);
  Przejazd(s, KodujDate(2024, 2, 14), 100);
  Przejazd(s, KodujDate(2024, 2, 15), 10, true);  // private: not in the record
  Przejazd(s, KodujDate(2024, 3, 1), 10);         // the next month
  const Kilometrowka k(s, luty, koniecLutego);
  EXPECT_TRUE(k.Braki().empty());
  EXPECT_EQ(Kolumna(k, 0), (std::vector<std::string>{"lp", "1", "2", ""}));
  EXPECT_EQ(Kolumna(k, 1)[1], "14-02-2024");
  EXPECT_EQ(Kolumna(k, 5)[1], "1,15 zł/km");
  EXPECT_EQ(Kolumna(k, 6)[1], "115,00 zł");
  EXPECT_EQ(Kolumna(k, 5)[2], "1,30 zł/km");
  EXPECT_EQ(Kolumna(k, 6)[3], "245,00 zł");
  EXPECT_EQ(k.Razem(), Zl(245));
  EXPECT_EQ(k.KmRazem(), 200);
  EXPECT_EQ(U(k.Tabela()[1][3]), "Kraków – Tarnów");
}

TEST_F(KilometrowkaTest, KmBeyondTheMonthlyLumpSumAreNotPaid) {
  s.MInt[8] = 300;
  Przejazd(s, KodujDate(2024, 1, 31), 500);  // January's km do not count in February
  Przejazd(s, KodujDate(2024, 2, 3), 200);
  Przejazd(s, KodujDate(2024, 2, 10), 150);
  Przejazd(s, KodujDate(2024, 2, 20), 50);
  const Kilometrowka k(s, luty, koniecLutego);
  ASSERT_EQ(k.Pozycje().size(), 3u);
  EXPECT_EQ(k.Pozycje()[0].kwota, Zl(230));
  EXPECT_EQ(k.Pozycje()[1].kmPonadLimit, 50);
  EXPECT_EQ(k.Pozycje()[1].kwota, Zl(115));
  EXPECT_EQ(k.Pozycje()[2].kwota, 0);
  EXPECT_EQ(k.KmPonadLimit(), 100);
  EXPECT_EQ(k.Razem(), Zl(345));  // 300 km × 1,15 zł
  const auto t = k.Tabela();
  EXPECT_EQ(U(t[4][6]), "460,00 zł");  // every trip at its rate
  EXPECT_EQ(U(t[5][3]), "limit: 300 km");
  EXPECT_EQ(U(t[5][6]), "-115,00 zł");
  EXPECT_EQ(U(t[6][6]), "345,00 zł");

  // A range starting inside the month still counts the month's earlier km.
  const Kilometrowka odDziesiatego(s, KodujDate(2024, 2, 10), koniecLutego);
  EXPECT_EQ(Kolumna(odDziesiatego, 0)[1], "1");
  EXPECT_EQ(odDziesiatego.Razem(), Zl(115));
  EXPECT_NE(odDziesiatego.Wydruk().podtytul.find("okres: <b>10-02-2024 - 29-02-2024</b>"),
            std::string::npos);
}

TEST_F(KilometrowkaTest, MissingDataIsListedNeverFilledIn) {
  s.Uzytkownik = TDane{};
  s.MInt[1] = 0;
  s.MBool[kElementPrywatnegoPojazdu] = false;
  Przejazd(s, KodujDate(2024, 2, 3), 0).Str[6].clear();
  DopiszStawki("2024-02-01;rower;1,00\n");
  const Kilometrowka k(s, luty, koniecLutego);
  std::vector<std::string> braki;
  for (const auto& b : k.Braki()) braki.push_back(U(b));
  EXPECT_EQ(braki,
            (std::vector<std::string>{"samochód nie jest oznaczony jako prywatny pojazd pracownika",
                                      "brak imienia i nazwiska użytkownika",
                                      "brak adresu użytkownika", "brak pojemności silnika",
                                      "plik stawek " + U(ProgramFolder()) +
                                          "stawki_kilometrowki.csv, wiersz 2: niepoprawny wiersz "
                                          "\"2024-02-01;rower;1,00\"",
                                      "przejazd nr 1 z 3-02-2024: brak celu wyjazdu",
                                      "przejazd nr 1 z 3-02-2024: brak liczby kilometrów"}));
  EXPECT_EQ(k.Tabela()[1][5], "");  // no rate made up
  try {
    k.SprawdzKompletnosc();
    ADD_FAILURE() << "no message";
  } catch (const Wyjatek& e) {
    EXPECT_NE(U(e.what()).find("jest niepełna"), std::string::npos);
  }

  // A trip before the first rate row has no rate: listed, not priced.
  TSamochod stary;
  stary.MInt[1] = 1200;
  Przejazd(stary, KodujDate(2007, 2, 28), 10);
  const Kilometrowka luty2007(stary, KodujDate(2007, 2, 1), KodujDate(2007, 2, 28));
  EXPECT_EQ(U(luty2007.Braki().back()),
            "przejazd nr 1 z 28-02-2007: brak stawki za 1 km obowiązującej w tym dniu");
  EXPECT_EQ(luty2007.Razem(), 0);
}

// The older statutory rates are built in, and a rate is printed as it was used.
TEST_F(KilometrowkaTest, OlderRatesPrintedAsUsed) {
  Przejazd(s, KodujDate(2022, 12, 5), 100);
  const Kilometrowka k(s, KodujDate(2022, 12, 1), KodujDate(2022, 12, 31));
  EXPECT_EQ(Kolumna(k, 5)[1], "0,8358 zł/km");
  EXPECT_EQ(Kolumna(k, 6)[1], "83,58 zł");
  const struct {
    int pojemnosc;
    RodzajPojazdu rodzaj;
    int64_t stawka;
  } przypadki[] = {
      {900, RodzajPojazdu::Samochod, 5214},
      {1200, RodzajPojazdu::Samochod, 8358},
      {0, RodzajPojazdu::Motocykl, 2302},
      {50, RodzajPojazdu::Motorower, 1382},
  };
  for (const auto& p : przypadki) {
    TSamochod c;
    c.MInt[1] = p.pojemnosc;
    UstawRodzajPojazdu(c, p.rodzaj);
    EXPECT_EQ(StawkaKilometrowki(c, KodujDate(2007, 3, 1)), p.stawka) << p.pojemnosc;
    EXPECT_EQ(StawkaKilometrowki(c, KodujDate(2023, 1, 16)), p.stawka) << p.pojemnosc;
  }
}

TEST_F(KilometrowkaTest, CostsAreFilledAndAStoredCostReplacedOnlyWithConsent) {
  TStalaTrasa& pusty = Przejazd(s, KodujDate(2024, 2, 3), 100);
  TStalaTrasa& zapisany = Przejazd(s, KodujDate(2024, 2, 4), 100);
  zapisany.Cur[1] = Zl(50);
  TStalaTrasa& zgodny = Przejazd(s, KodujDate(2024, 2, 5), 10);
  zgodny.Cur[1] = Zl(11.50);
  TStalaTrasa& prywatny = Przejazd(s, KodujDate(2024, 2, 6), 10, true);

  {
    test::SkryptowanaInterakcja u;
    u.OdpowiedzAnuluj();
    EXPECT_EQ(UzupelnijKosztyZKilometrowki(s, luty, koniecLutego), 1);
    ASSERT_EQ(u.pokazaneKomunikaty.size(), 1u);
    EXPECT_NE(U(u.pokazaneKomunikaty[0].tresc).find("Przejazdy z zapisanym innym kosztem: 1."),
              std::string::npos);
    EXPECT_EQ(pusty.Cur[1], Zl(115));
    EXPECT_EQ(zapisany.Cur[1], Zl(50));
  }
  {
    test::SkryptowanaInterakcja u;
    u.OdpowiedzOK();
    EXPECT_EQ(UzupelnijKosztyZKilometrowki(s, luty, koniecLutego), 1);
    EXPECT_EQ(zapisany.Cur[1], Zl(115));
  }
  {
    test::SkryptowanaInterakcja u;  // nothing left to ask
    EXPECT_EQ(UzupelnijKosztyZKilometrowki(s, luty, koniecLutego), 0);
    EXPECT_TRUE(u.pokazaneKomunikaty.empty());
  }
  EXPECT_EQ(prywatny.Cur[1], 0);
  EXPECT_EQ(zgodny.Cur[1], Zl(11.50));

  s.MBool[kElementPrywatnegoPojazdu] = false;
  EXPECT_THROW(UzupelnijKosztyZKilometrowki(s, luty, koniecLutego), Wyjatek);
}

TEST_F(KilometrowkaTest, ThePrintoutNamesThePersonAndTheCar) {
  s.MInt[8] = 300;
  const auto o = Kilometrowka(s, luty, koniecLutego).Wydruk();
  // The employer approves it: named with its details beside the signature.
  EXPECT_TRUE(
      U(o.zamkniecie)
          .ends_with(
              "(zatwierdził za pracodawcę)<br>pracodawca: <b>Firma Sp. z o.o.</b>, ul. Krótka 1, "
              "30-002 Kraków, NIP: 123-456-32-18"))
      << U(o.zamkniecie);
  EXPECT_EQ(U(o.podtytul),
            "imię i nazwisko: <b>Jan Nowak</b>, adres: ul. Długa 5, 30-001 Kraków<br>samochód "
            "osobowy, numer rejestracyjny: <b>KR 12345</b>, pojemność silnika: 1\u00a0200 "
            "cm3<br>miesiąc: <b>luty 2024</b>, ryczałt miesięczny: 300 km");
}

}  // namespace
}  // namespace drogowid
