/*
 * Checks the car tax settlement against amounts worked out by hand. Cost records are built with
 * split net and VAT amounts, and a tax profile and a write-off schedule are attached to a car.
 * RozliczSamochod, the register columns, the deadlines and the printouts are then compared with
 * the expected figures. Amounts are int64 ten-thousandths of a złoty made by Zl, and days are
 * doubles made by D. The settlement reads the car, not p, so every change to p must be stored with
 * UstawProfilPodatkowy before the next calculation. The later tests cover the profile's storage
 * and validation, the cost editor's three-way split and loading the rules file.
 */
#include "vehicles/RozliczeniePodatkowe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "finance/DaneAmortyzacji.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"
#include "store/ZapisPliku.h"
#include "support/KomunikatBledu.h"
#include "support/Srodowisko.h"
#include "vehicles/EdycjaKosztu.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"
#include "vehicles/Terminy.h"
#include "vehicles/WykazSamochodow.h"

namespace drogowid {
namespace {

// Scales to ten-thousandths and adds half a unit away from zero before the cast truncates. This
// absorbs binary error: 1.23 × 10000 may come out a hair under 12 300, yet Zl(1.23) is 12 300. One
// grosz is 100 units, which the whole-grosze check relies on.
constexpr int64_t Zl(double zl) {
  return static_cast<int64_t>(zl * 10000 + (zl < 0 ? -0.5 : 0.5));
}

// Every date in these tests goes through KodujDate, so expected and computed days compare exactly
// as doubles.
double D(int r, int m, int d) {
  return KodujDate(r, m, d);
}

// Builds a cost that is already split, with gross set to net plus VAT so UstawKwotyKosztu accepts
// it; a mismatched split throws, as the KwotyKosztu test shows. The record is returned so a test
// can overwrite raw fields afterwards, as the damaged-file test does.
TKosztSamochodu& Koszt(TSamochod& s, double data, RodzajKosztu rodzaj, double netto, double vat,
                       double kapital = 0) {
  auto* k = new TKosztSamochodu;
  k->Str[1] = "koszt";
  k->Date[1] = data;
  KwotyKosztu q;
  q.rodzaj = rodzaj;
  q.netto = Zl(netto);
  q.vat = Zl(vat);
  q.brutto = q.netto + q.vat;
  q.kapitalLeasingu = Zl(kapital);
  q.rozbity = true;
  UstawKwotyKosztu(*k, q);
  s.Koszty->Add(k);
  return *k;
}

// A car of the firm's register used for mixed purposes, CO2 130 g/km, entered in March
// 2026; today is 13 December 2026.
class RozliczeniePodatkowe_ : public ::testing::Test {
 protected:
  // The fixture's initial value is 180 000 + 20 700 = 200 700, which gives the monthly write-off
  // of 3 345 over 60 months.
  void SetUp() override {
    s.MStr[1] = "KR 2026";
    s.MStr[2] = "Skoda Octavia";
    p.uzycie = UzycieVat::Mieszane;
    p.rezim = RezimPodatkowy::SrodekTrwaly;
    p.naped = Naped::Spalinowy;
    p.co2 = 130;
    p.wartoscNetto = Zl(180000);
    p.vatNieodliczony = Zl(20700);
    p.dataPrzyjecia = D(2026, 3, 16);
    UstawProfilPodatkowy(s, p);
  }

  // Settles one whole calendar year with the fixture's today and its default rules.
  RozliczeniePodatkowe Rok(int rok) const {
    return RozliczSamochod(s, D(rok, 1, 1), D(rok, 12, 31), dzis, zasady);
  }

  // The schedule of the worked example: 20 % a year, 60 months.
  void Amortyzacja(double od, int64_t wartosc, int miesiace) {
    // Stores the schedule's bytes on the car and raises MaAmortyzacje; the settlement only counts
    // write-offs once both are set.
    TDaneAmortyzacji blok;
    ASSERT_TRUE(PrzeliczAmortyzacje(blok, od, wartosc, miesiace));
    s.Amortyzacja = blok.bajty();
    s.MaAmortyzacje = true;
  }

  test::FolderTestowy folder;
  double dzis = D(2026, 12, 13);
  test::ZegarTestowy zegar{D(2026, 12, 13)};
  // Members are initialised in declaration order, so the rules load after the test folder and the
  // clock already exist.
  ZasadyPodatkowe zasady = WczytajZasadyPodatkowe();
  TSamochod s;
  ProfilPodatkowy p;
};

// Fuel 1 000 + 230 under mixed use: half the VAT, 115, is deducted and the other 115 joins the
// cost. The base is 1 115, and 75 % of it is 836.25.
TEST_F(RozliczeniePodatkowe_, PaliwoUzytekMieszanyIPrywatnySamochodWPit) {
  Koszt(s, D(2026, 5, 4), RodzajKosztu::Paliwo, 1000, 230);
  RozliczeniePodatkowe r = Rok(2026);
  EXPECT_EQ(*r.vatOdliczony, Zl(115));
  EXPECT_EQ(*r.vatDoKosztow, Zl(115));
  EXPECT_EQ(r.pozycje.at(0).podstawa, Zl(1115));
  EXPECT_EQ(*r.eksploatacjaWKosztach, Zl(836.25));

  // The private-owner regime keeps the same VAT split, but only 223 of 1 115 goes to costs, which
  // is 20 %.
  p.rezim = RezimPodatkowy::PrywatnyWlasciciela;
  UstawProfilPodatkowy(s, p);
  r = Rok(2026);
  EXPECT_EQ(*r.vatOdliczony, Zl(115));
  EXPECT_EQ(*r.eksploatacjaWKosztach, Zl(223));
}

// OC 1 000, AC 2 000 on a policy of 300 000, NNW 400: OC outside the limits; by the
// Ministry's reading (the default rows) AC × 150 000 / 300 000 and then the regime's
// percentage, NNW within it; the other reading of each is a row.
TEST_F(RozliczeniePodatkowe_, UbezpieczeniaWgWierszyOdczytow) {
  s.MCur[1] = Zl(300000);  // the AC policy's sum
  Koszt(s, D(2026, 2, 1), RodzajKosztu::UbezpieczenieOC, 1000, 0);
  Koszt(s, D(2026, 2, 1), RodzajKosztu::UbezpieczenieAC, 2000, 0);
  Koszt(s, D(2026, 2, 1), RodzajKosztu::UbezpieczenieNNW, 400, 0);
  // The second set of rules is the defaults plus two rows valued 0 in force from 2019. Both turn
  // the percentage readings off for AC and NNW.
  std::vector<ZasadaPodatkowa> inne = zasady.Wiersze();
  inne.push_back({D(2019, 1, 1), zasada::kAcWLimicieProcentowym, 0, "inny odczyt"});
  inne.push_back({D(2019, 1, 1), zasada::kNnwWLimicieProcentowym, 0, "inny odczyt"});
  const ZasadyPodatkowe drugi(inne);
  struct Przypadek {
    RezimPodatkowy rezim;
    const ZasadyPodatkowe* odczyt;
    double oc, ac, nnw;
  };
  // AC 2 000 × 150 000 / 300 000 = 1 000, then 750 at 75 % or 200 at 20 %. NNW 400 gives 300 or
  // 80. Under the other reading every premium counts in full.
  const Przypadek przypadki[] = {
      {RezimPodatkowy::SrodekTrwaly, &zasady, 1000, 750, 300},
      {RezimPodatkowy::PrywatnyWlasciciela, &zasady, 1000, 200, 80},
      {RezimPodatkowy::SrodekTrwaly, &drugi, 1000, 1000, 400},
      {RezimPodatkowy::PrywatnyWlasciciela, &drugi, 1000, 1000, 400},
  };
  for (const auto& c : przypadki) {
    p.rezim = c.rezim;
    UstawProfilPodatkowy(s, p);
    const RozliczeniePodatkowe r =
        RozliczSamochod(s, D(2026, 1, 1), D(2026, 12, 31), dzis, *c.odczyt);
    // The trace label is the regime's number times ten, plus one when the second reading is used.
    SCOPED_TRACE(static_cast<int>(c.rezim) * 10 + (c.odczyt == &drugi));
    EXPECT_EQ(*r.pozycje.at(0).wKosztach, Zl(c.oc));
    EXPECT_EQ(*r.pozycje.at(1).wKosztach, Zl(c.ac));
    EXPECT_EQ(*r.pozycje.at(2).wKosztach, Zl(c.nnw));
    // The reading used is named on the printout.
    bool nazwany = false;
    // The remark about the AC reading must appear under either set of rules, not only when a
    // non-default row is in force.
    for (const auto& u : r.uwagi)
      nazwany = nazwany || u.find(zasada::kAcWLimicieProcentowym) != u.npos;
    EXPECT_TRUE(nazwany);
  }
  // Without the policy's sum the AC premium is not guessed.
  s.MCur[1] = 0;
  // With no policy sum, the AC item's in-cost amount and the year's running-cost total are both
  // absent rather than computed from a guess, and a remark explains why.
  const RozliczeniePodatkowe r = Rok(2026);
  EXPECT_FALSE(r.pozycje.at(1).wKosztach);
  EXPECT_FALSE(r.eksploatacjaWKosztach);
  EXPECT_FALSE(r.uwagi.empty());
}

TEST_F(RozliczeniePodatkowe_, LimitWartosciWgNapeduEmisjiIDnia) {
  struct Przypadek {
    Naped naped;
    int co2;
    double dzien;
    double limit;
    bool uwaga;  // a reading sources dispute
  };
  // Each row is a drive, a CO2 value, a day and the limit expected for them. A plug-in at 49 g
  // gets 150 000 and a hybrid at 50 g gets 100 000. For combustion cars the limit depends on the
  // day, and an unknown CO2 (0) from 2026 on takes 100 000 together with a remark.
  const Przypadek przypadki[] = {
      {Naped::Elektryczny, 0, D(2026, 3, 1), 225000, false},
      {Naped::Wodorowy, 0, D(2025, 3, 1), 225000, false},
      {Naped::HybrydaPlugIn, 49, D(2026, 3, 1), 150000, false},
      {Naped::Hybrydowy, 50, D(2026, 3, 1), 100000, false},
      {Naped::Spalinowy, 130, D(2025, 12, 31), 150000, false},
      {Naped::Spalinowy, 130, D(2026, 1, 2), 100000, false},
      {Naped::Spalinowy, 0, D(2025, 12, 31), 150000, false},
      {Naped::Spalinowy, 0, D(2026, 1, 2), 100000, true},
  };
  for (const auto& c : przypadki) {
    ProfilPodatkowy q = p;
    q.naped = c.naped;
    q.co2 = c.co2;
    std::vector<std::string> uwagi;
    // The fourth argument is left null; only the limit and the collected remarks are checked.
    EXPECT_EQ(LimitWartosciSamochodu(q, c.dzien, zasady, nullptr, &uwagi), Zl(c.limit))
        << DataKrotko(c.dzien) << " CO2 " << c.co2;
    EXPECT_EQ(!uwagi.empty(), c.uwaga) << DataKrotko(c.dzien) << " CO2 " << c.co2;
  }
}

TEST_F(RozliczeniePodatkowe_, OdpisyPrzykladIResztaZaokraglenWOstatnimOdpisie) {
  // 200 700 over 60 months is 3 345 a month, starting in April after entry on 16 March.
  Amortyzacja(D(2026, 3, 16), Zl(200700), 60);
  RozliczeniePodatkowe r = Rok(2026);
  ASSERT_EQ(r.odpisyLista.size(), 9u);  // April to December
  EXPECT_EQ(r.odpisyLista.front().kwota, Zl(3345));
  // 9 × 3 345 = 30 105. The share in costs is 30 105 × 100 000 / 200 700 = 15 000 exactly.
  EXPECT_EQ(r.odpisy, Zl(30105));
  EXPECT_EQ(r.limit, Zl(100000));
  EXPECT_EQ(*r.odpisyWKosztach, Zl(15000));
  // The whole life gives exactly the limit, year by year and write-off by write-off.
  const RozliczeniePodatkowe calosc =
      RozliczSamochod(s, D(2026, 1, 1), D(2031, 12, 31), dzis, zasady);
  int64_t suma = 0, lata = 0;
  for (const auto& o : calosc.odpisyLista) suma += *o.wKosztach;
  // The per-year settlements must add up to the same limit as the single long settlement, so
  // rounding must not drift between years.
  for (int rok = 2026; rok <= 2031; ++rok) lata += *Rok(rok).odpisyWKosztach;
  EXPECT_EQ(*calosc.odpisyWKosztach, Zl(100000));
  EXPECT_EQ(suma, Zl(100000));
  EXPECT_EQ(lata, Zl(100000));
  for (const auto& o : calosc.odpisyLista) EXPECT_EQ(*o.wKosztach % 100, 0);  // whole grosze

  // A value that does not divide: the parts still add up to the limit.
  p.wartoscNetto = Zl(200000.01);
  p.vatNieodliczony = 0;
  UstawProfilPodatkowy(s, p);
  Amortyzacja(D(2026, 3, 16), Zl(200000.01), 7);
  // Seven months from April fit within 2026, and the range to 2027 also shows that nothing spills
  // over.
  r = RozliczSamochod(s, D(2026, 1, 1), D(2027, 12, 31), dzis, zasady);
  suma = 0;
  for (const auto& o : r.odpisyLista) suma += *o.wKosztach;
  EXPECT_EQ(suma, Zl(100000));
}

// Entry on 31-12-2025 keeps the older 150 000 limit, while entry on 2-01-2026 takes 100 000.
TEST_F(RozliczeniePodatkowe_, GranicaRoku2026WgDniaWprowadzenia) {
  for (const auto& [dzien, limit] :
       {std::pair{D(2025, 12, 31), 150000.0}, std::pair{D(2026, 1, 2), 100000.0}}) {
    p.dataPrzyjecia = dzien;
    UstawProfilPodatkowy(s, p);
    Amortyzacja(dzien, Zl(200700), 60);
    const RozliczeniePodatkowe r = Rok(2026);
    EXPECT_EQ(r.limit, Zl(limit)) << DataKrotko(dzien);
  }
}

TEST_F(RozliczeniePodatkowe_, LeasingKapitalWLimicieDniaOplatyOdsetkiCale) {
  // A lease signed in 2025: its 2026 instalments take the 2026 limit.
  p.leasing = true;
  p.wartoscNetto = Zl(200000);
  p.vatNieodliczony = 0;
  p.dataPrzyjecia = D(2025, 6, 1);
  UstawProfilPodatkowy(s, p);
  // The leasing flag is set on the car's own element as well as in the profile.
  s.MBool[kElementLeasingu] = true;
  // Instalments of 5 000 + 1 150 VAT with capital 4 000. One is paid in 2026 and one in 2025, so
  // each year sees exactly one.
  Koszt(s, D(2026, 2, 10), RodzajKosztu::Leasing, 5000, 1150, 4000);
  Koszt(s, D(2025, 12, 10), RodzajKosztu::Leasing, 5000, 1150, 4000);
  // Capital 4 000 + 460 VAT not deducted, × 100 000 / 200 000, × 75 %; interest
  // 1 000 + 115, × 75 %.
  EXPECT_EQ(*Rok(2026).pozycje.at(0).wKosztach, Zl(1672.50 + 836.25));
  EXPECT_EQ(*Rok(2026).leasingKapitalWKosztach, Zl(1672.50));
  // In 2025 the old limit of 150 000.
  EXPECT_EQ(*Rok(2025).leasingKapitalWKosztach, Zl(2508.75));
}

TEST_F(RozliczeniePodatkowe_, Vat26WTerminiePoTerminieINiezlozony) {
  p.uzycie = UzycieVat::WylacznieDzialalnosc;
  Koszt(s, D(2026, 3, 1), RodzajKosztu::Paliwo, 1000, 230);
  Koszt(s, D(2026, 4, 28), RodzajKosztu::Paliwo, 1000, 230);
  struct Przypadek {
    double zlozono;
    double vat;  // deducted of both
    double koszty;
  };
  // The first expense is the cost of 1 March (before the entry of 16 March): due 25 April.
  const Przypadek przypadki[] = {
      {D(2026, 4, 25), 460, 2000},                 // in time: 100 % from the first expense
      {D(2026, 4, 26), 115 + 230, 836.25 + 1000},  // late: 100 % from the filing day
      {0, 230, 2 * 836.25},                        // not filed: as mixed use
  };
  // A filing day of 0 means VAT-26 was never filed.
  for (const auto& c : przypadki) {
    p.dataVat26 = c.zlozono;
    UstawProfilPodatkowy(s, p);
    const RozliczeniePodatkowe r = Rok(2026);
    // When the filing is late, the 1 March fuel stays mixed (115 VAT, 836.25 cost). The 28 April
    // fuel follows the filing day and counts at 100 % (230 VAT, 1 000 cost).
    EXPECT_EQ(*r.vatOdliczony, Zl(c.vat)) << DataKrotko(c.zlozono);
    EXPECT_EQ(*r.eksploatacjaWKosztach, Zl(c.koszty)) << DataKrotko(c.zlozono);
  }
  // The deadline is worked out from the car, regardless of any filing day.
  const auto t = TerminVat26Samochodu(s, zasady);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->termin, D(2026, 4, 25));
  EXPECT_TRUE(t->jpk);
}

// The deadline as the law stood on the day of the first expense.
TEST_F(RozliczeniePodatkowe_, TerminVat26WgBrzmieniaUstawy) {
  // Each pair is the day of the first expense and the deadline expected under the law in force on
  // that day.
  const std::pair<double, double> przypadki[] = {
      {D(2021, 9, 30), D(2021, 10, 7)},   // 7 days until 30-09-2021
      {D(2021, 10, 1), D(2021, 11, 25)},  // the 25th of the next month from 1-10-2021
      {D(2026, 1, 31), D(2026, 2, 25)},
      {D(2026, 12, 1), D(2027, 1, 25)},
  };
  for (const auto& [wydatek, termin] : przypadki)
    EXPECT_EQ(TerminVat26Od(wydatek, zasady), termin) << DataKrotko(wydatek);
}

// Bought 20-01-2026, VAT-26 filed 27-02, fuel of 26-02 (400 + 92): the purchase is the
// first expense, so the form was due 25-02 and the fuel is of mixed use.
TEST_F(RozliczeniePodatkowe_, ZakupJestPierwszymWydatkiem) {
  p.uzycie = UzycieVat::WylacznieDzialalnosc;
  p.dataPrzyjecia = D(2026, 1, 20);
  p.dataVat26 = D(2026, 2, 27);
  UstawProfilPodatkowy(s, p);
  Koszt(s, D(2026, 2, 26), RodzajKosztu::Paliwo, 400, 92);
  RozliczeniePodatkowe r = Rok(2026);
  // Bought 20 January, so the form was due 25 February. Filed 27 February, it is late, and the
  // fuel of 26 February stays mixed: 46 VAT deducted, 46 added to the cost, and (400 + 46) × 0.75
  // = 334.50.
  EXPECT_EQ(*r.vatOdliczony, Zl(46));
  EXPECT_EQ(*r.vatDoKosztow, Zl(46));
  EXPECT_EQ(*r.eksploatacjaWKosztach, Zl(334.50));
  EXPECT_EQ(TerminVat26Samochodu(s, zasady)->termin, D(2026, 2, 25));
  // Without the purchase day the first recorded cost counts, and the printout says so.
  p.dataPrzyjecia = 0;
  UstawProfilPodatkowy(s, p);
  r = Rok(2026);
  // Due 25 March and filed 27 February, the form is on time. The fuel counts at 100 %: all 92 VAT
  // deducted, nothing of it added to the cost, and 400 in costs.
  EXPECT_EQ(*r.vatOdliczony, Zl(92));
  EXPECT_EQ(*r.vatDoKosztow, 0);
  EXPECT_EQ(*r.eksploatacjaWKosztach, Zl(400));
  const auto t = TerminVat26Samochodu(s, zasady);
  EXPECT_EQ(t->termin, D(2026, 3, 25));
  EXPECT_TRUE(t->zKosztow);
  bool uwaga = false;
  for (const auto& u : r.uwagi)
    uwaga = uwaga || u.find(cp("pierwszego wpisanego kosztu")) != u.npos;
  EXPECT_TRUE(uwaga);
  // The form's closing text names JPK_V7, which matches the jpk flag of the deadline.
  const FormularzVat26 f(s, zasady);
  EXPECT_NE(f.Wydruk().zamkniecie.find("JPK_V7"), std::string::npos);
}

TEST_F(RozliczeniePodatkowe_, Vat26NiezlozonyWTerminach) {
  tQpdList lista;
  // The car is added to the list as a pointer created with new.
  auto* a = new TSamochod;
  a->MStr[1] = "KR 1";
  a->MBool[1] = true;
  p.uzycie = UzycieVat::WylacznieDzialalnosc;
  // The car was bought on 1 December and its first fuel cost is dated 10 December.
  p.dataPrzyjecia = D(2026, 12, 1);  // bought: due 25-01-2027, not 8 December
  UstawProfilPodatkowy(*a, p);
  Koszt(*a, D(2026, 12, 10), RodzajKosztu::Paliwo, 100, 23);
  lista.Add(a);
  // With today at 13 December, 25 January is beyond a 14-day horizon but within a 60-day one.
  EXPECT_TRUE(TerminySamochodow(lista, dzis, 14).empty());
  auto terminy = TerminySamochodow(lista, dzis, 60);
  ASSERT_EQ(terminy.size(), 1u);
  EXPECT_EQ(terminy[0].rodzaj, RodzajTerminu::Vat26);
  EXPECT_EQ(terminy[0].data, D(2027, 1, 25));
  EXPECT_NE(OpisTerminu(terminy[0]).find("VAT-26"), std::string::npos);
  // Once a filing day is stored, the VAT-26 deadline drops out of the list.
  p.dataVat26 = D(2026, 12, 11);
  UstawProfilPodatkowy(*a, p);
  EXPECT_TRUE(TerminySamochodow(lista, dzis, 60).empty());
}

TEST_F(RozliczeniePodatkowe_, BezProfiluMyslnikiNigdyWymyslonychKwot) {
  TSamochod bez;
  bez.MStr[1] = "KR 0";
  Koszt(bez, D(2026, 5, 4), RodzajKosztu::Paliwo, 1000, 230);
  const RozliczeniePodatkowe r = RozliczSamochod(bez, D(2026, 1, 1), D(2026, 12, 31), dzis, zasady);
  // Without a profile, gross totals still come from the records, but every tax figure is left
  // absent.
  EXPECT_EQ(r.brutto, Zl(1230));  // the records' own amounts
  EXPECT_FALSE(r.vatOdliczony);
  EXPECT_FALSE(r.eksploatacjaWKosztach);
  EXPECT_FALSE(r.kosztMiesieczny);
  const KolumnyRejestru k = KolumnyPodatkoweRejestru(bez, dzis, zasady);
  // Each tax column of the register shows "-" instead of a number.
  for (const auto* t :
       {&k.koszty, &k.wKosztach, &k.vatOdliczony, &k.vatDoKosztow, &k.miesiecznie, &k.naKm})
    EXPECT_EQ(*t, "-");
}

TEST_F(RozliczeniePodatkowe_, KosztMiesiecznyIZaKm) {
  Koszt(s, D(2026, 5, 4), RodzajKosztu::Paliwo, 1000, 230);
  // A fixed trip of 223 km gives the car the mileage that the per-km cost needs.
  auto* t = new TStalaTrasa;
  t->Int[1] = 223;
  t->Date[1] = D(2026, 5, 5);
  s.Przejazdy->Add(t);
  const RozliczeniePodatkowe r = Rok(2026);
  // The cost total is 1 000 net plus the 115 VAT not deducted.
  EXPECT_EQ(*r.kosztyRazem, Zl(1115));
  EXPECT_EQ(r.miesiace, 10);  // March, when the car was entered, to December
  // 1 115 / 10 months = 111.50. 1 115 / 223 km = 5.
  EXPECT_EQ(*r.kosztMiesieczny, Zl(111.50));
  EXPECT_EQ(*r.kosztNaKm, Zl(5));
  // The register's columns show the current year.
  const KolumnyRejestru k = KolumnyPodatkoweRejestru(s, dzis, zasady);
  EXPECT_EQ(k.koszty, KwotaTekst(Zl(1115)));
  EXPECT_EQ(k.wKosztach, KwotaTekst(Zl(836.25)));
  EXPECT_EQ(k.naKm, KwotaTekst(Zl(5)));
}

// A car's life as an accountant sees it, each row worked by hand from the law. The car
// of the fixture is entered 10-01-2026 at 200 700,00 (60 months, 3 345,00 a month from
// February; CO2 130 g/km: limit 100 000).
TEST_F(RozliczeniePodatkowe_, ZycieSamochoduRozliczoneRecznie) {
  // Each event has a description and a function that changes a fresh car and its profile, followed
  // by the hand-worked expectations.
  struct Zdarzenie {
    const char* opis;
    void (*ustaw)(TSamochod&, ProfilPodatkowy&);
    double vatOdliczony, vatDoKosztow, eksploatacja, odpisy, odpisyWKosztach;
    int miesiace;
  };
  // The lambdas capture nothing, which lets them convert to the plain function pointer in
  // Zdarzenie.
  const Zdarzenie zdarzenia[] = {
      {"held all year: write-offs February to December, 36 795 x 100 000 / 200 700",
       [](TSamochod& s, ProfilPodatkowy&) {
         Koszt(s, D(2026, 9, 10), RodzajKosztu::Paliwo, 1000, 230);
       },
       115, 115, 836.25, 36795, 18333.33, 12},
      {"sold 20-06-2026: write-offs end with June (Feb-Jun 16 725), the September fuel is "
       "flagged",
       [](TSamochod& s, ProfilPodatkowy& p) {
         p.dataZbycia = D(2026, 6, 20);
         p.zbycie = RodzajZbycia::Sprzedaz;
         Koszt(s, D(2026, 9, 10), RodzajKosztu::Paliwo, 1000, 230);
       },
       115, 115, 836.25, 16725, 8333.33, 6},
      {"only business, VAT-26 05-01-2026, mixed from 01-07-2026: fuel of March at 100 %, of "
       "August at 50 % and 75 %",
       [](TSamochod& s, ProfilPodatkowy& p) {
         p.uzycie = UzycieVat::WylacznieDzialalnosc;
         p.dataVat26 = D(2026, 1, 5);
         // The descriptions read the third member of zmiana as the VAT-26 filing day for the new
         // use.
         p.zmiana = {D(2026, 7, 1), UzycieVat::Mieszane, D(2026, 6, 30)};
         Koszt(s, D(2026, 3, 10), RodzajKosztu::Paliwo, 1000, 230);
         Koszt(s, D(2026, 8, 10), RodzajKosztu::Paliwo, 1000, 230);
       },
       345, 115, 1836.25, 36795, 18333.33, 12},
      {"mixed, only business from 01-03-2026 (VAT-26 05-03), mixed again from 01-07-2026: "
       "fuel of February, April and August",
       [](TSamochod& s, ProfilPodatkowy& p) {
         p.uzycie = UzycieVat::WylacznieDzialalnosc;
         p.dataZmianyUzycia = D(2026, 3, 1);
         p.dataVat26 = D(2026, 3, 5);
         p.zmiana = {D(2026, 7, 1), UzycieVat::Mieszane, 0};
         Koszt(s, D(2026, 2, 10), RodzajKosztu::Paliwo, 1000, 230);
         Koszt(s, D(2026, 4, 10), RodzajKosztu::Paliwo, 1000, 230);
         Koszt(s, D(2026, 8, 10), RodzajKosztu::Paliwo, 1000, 230);
       },
       460, 230, 2672.50, 36795, 18333.33, 12},
      {"mixed, only business from 01-07-2026, VAT-26 filed late 26-08-2026: the August fuel "
       "before the filing stays mixed",
       [](TSamochod& s, ProfilPodatkowy& p) {
         p.zmiana = {D(2026, 7, 1), UzycieVat::WylacznieDzialalnosc, D(2026, 8, 26)};
         Koszt(s, D(2026, 8, 10), RodzajKosztu::Paliwo, 1000, 230);
         Koszt(s, D(2026, 9, 10), RodzajKosztu::Paliwo, 1000, 230);
       },
       345, 115, 1836.25, 36795, 18333.33, 12},
      {"withdrawn 31-01-2026: no write-off at all (the first is due at the end of February)",
       [](TSamochod&, ProfilPodatkowy& p) {
         p.dataZbycia = D(2026, 1, 31);
         p.zbycie = RodzajZbycia::Wycofanie;
       },
       0, 0, 0, 0, 0, 1},
      {"withdrawn 01-02-2026: February's write-off is the last",
       [](TSamochod&, ProfilPodatkowy& p) {
         p.dataZbycia = D(2026, 2, 1);
         p.zbycie = RodzajZbycia::Wycofanie;
       },
       0, 0, 0, 3345, 1666.67, 2},
  };
  for (const auto& z : zdarzenia) {
    TSamochod auto_;
    auto_.MStr[1] = "KR 2026";
    ProfilPodatkowy q = p;
    q.dataPrzyjecia = D(2026, 1, 10);
    // The event runs before UstawProfilPodatkowy, so the profile changes it makes are stored on
    // the car.
    z.ustaw(auto_, q);
    UstawProfilPodatkowy(auto_, q);
    TDaneAmortyzacji blok;
    // Entry on 10 January makes the first write-off fall at the end of February, 3 345 a month.
    ASSERT_TRUE(PrzeliczAmortyzacje(blok, D(2026, 1, 10), Zl(200700), 60));
    auto_.Amortyzacja = blok.bajty();
    auto_.MaAmortyzacje = true;
    const RozliczeniePodatkowe r =
        RozliczSamochod(auto_, D(2026, 1, 1), D(2026, 12, 31), dzis, zasady);
    SCOPED_TRACE(z.opis);
    EXPECT_EQ(*r.vatOdliczony, Zl(z.vatOdliczony));
    EXPECT_EQ(*r.vatDoKosztow, Zl(z.vatDoKosztow));
    EXPECT_EQ(*r.eksploatacjaWKosztach, Zl(z.eksploatacja));
    EXPECT_EQ(r.odpisy, Zl(z.odpisy));
    EXPECT_EQ(*r.odpisyWKosztach, Zl(z.odpisyWKosztach));
    EXPECT_EQ(r.miesiace, z.miesiace);
  }
}

TEST_F(RozliczeniePodatkowe_, KosztPoZbyciuOznaczonyNaWydruku) {
  p.dataZbycia = D(2026, 6, 20);
  p.zbycie = RodzajZbycia::Sprzedaz;
  UstawProfilPodatkowy(s, p);
  Koszt(s, D(2026, 6, 20), RodzajKosztu::Paliwo, 100, 23);
  Koszt(s, D(2026, 9, 10), RodzajKosztu::Paliwo, 1000, 230);
  const RozliczeniePodatkowe r = Rok(2026);
  // The cost on the day of the sale is not flagged, and only the September cost is flagged as
  // after the disposal.
  ASSERT_EQ(r.pozycje.size(), 2u);
  EXPECT_FALSE(r.pozycje[0].poZbyciu);  // the day of the sale is still the car's
  EXPECT_TRUE(r.pozycje[1].poZbyciu);
  tQpdList lista;
  // An empty list together with this car's pointer prints that single car.
  const WydrukRozliczeniaPodatkowego w(lista, &s, D(2026, 1, 1), D(2026, 12, 31), dzis, zasady);
  std::string tekst;
  for (const auto& wiersz : w.Tabela())
    for (const auto& k : wiersz) tekst += k + "\n";
  // The subtitle is appended so that searches also cover the disposal line.
  tekst += w.Wydruk().podtytul;
  EXPECT_NE(tekst.find(cp("<b>po zbyciu</b>")), std::string::npos);
  EXPECT_NE(tekst.find(cp("koszty z dni po zbyciu samochodu (1, netto ") + KwotaTekst(Zl(1000))),
            std::string::npos)
      << Cp1250NaUtf8(tekst);
  EXPECT_NE(tekst.find(cp("zbyty 20-06-2026: sprzedaż")), std::string::npos);
  // Each rule used as a sentence with its basis, the file's key in small print.
  EXPECT_NE(tekst.find(cp("Wydatki na używanie samochodu o użytku mieszanym są kosztem w 75 %. "
                          "PIT art. 23 ust. 1 pkt 46a")),
            std::string::npos)
      << Cp1250NaUtf8(tekst);
  // Each rule's key and the day it took effect are printed in small type.
  EXPECT_NE(tekst.find("<font size=6>koszty_mieszane = 75, od 1-01-2019</font>"), std::string::npos)
      << Cp1250NaUtf8(tekst);
}

// The all-cars printout: each car's limit and initial value, a totals row.
TEST_F(RozliczeniePodatkowe_, WszystkieSamochodyZSumaIUwagamiOKosztach) {
  tQpdList lista;
  auto* a = new TSamochod;
  a->MStr[1] = "KR 1";
  UstawProfilPodatkowy(*a, p);
  TDaneAmortyzacji blok;
  ASSERT_TRUE(PrzeliczAmortyzacje(blok, D(2026, 3, 16), Zl(200700), 60));
  a->Amortyzacja = blok.bajty();
  a->MaAmortyzacje = true;
  // This cost is dated before entry on 16 March, so the printout carries the remark about costs
  // before entry.
  Koszt(*a, D(2026, 3, 1), RodzajKosztu::Paliwo, 1000, 230);  // before the entry
  auto* b = new TSamochod;
  b->MStr[1] = "KR 2";
  ProfilPodatkowy q = p;
  q.uzycie = UzycieVat::WylacznieDzialalnosc;
  q.dataVat26 = D(2026, 3, 20);
  UstawProfilPodatkowy(*b, q);
  // Car b has no trips recorded, so the printout carries the remark about having no mileage
  // record.
  Koszt(*b, D(2026, 5, 4), RodzajKosztu::Paliwo, 100, 23);  // 100 % VAT, no mileage record
  lista.Add(a);
  lista.Add(b);
  // A null car prints every car in the list, with a totals row at the end.
  const WydrukRozliczeniaPodatkowego w(lista, nullptr, D(2026, 1, 1), D(2026, 12, 31), dzis,
                                       zasady);
  const auto t = w.Tabela();
  ASSERT_GE(t.size(), 4u);
  EXPECT_NE(t[1][0].find(cp("<i>limit 100")), std::string::npos);
  EXPECT_NE(t[1][0].find(cp(" zł / wartość ") + KwotaTekst(Zl(200700))), std::string::npos)
      << Cp1250NaUtf8(t[1][0]);
  // Row 0 is the heading, rows 1 and 2 are the two cars, and row 3 holds the totals.
  EXPECT_EQ(t[3][0], "<b>razem</b>");
  EXPECT_EQ(t[3][1], "<b>" + KwotaTekst(Zl(1230 + 123)) + "</b>");
  // 115 from the mixed-use car plus 23 at 100 % from car b.
  EXPECT_EQ(t[3][4], "<b>" + KwotaTekst(Zl(115 + 23)) + "</b>");
  // Only car a has a write-off schedule: 9 × 3 345.
  EXPECT_EQ(t[3][7], "<b>" + KwotaTekst(Zl(30105)) + "</b>");  // April to December
  EXPECT_EQ(w.TabelaPolecenia().size(), 3u);                   // the command: no totals row
  std::string tekst;
  for (const auto& wiersz : t)
    for (const auto& k : wiersz) tekst += k + "\n";
  EXPECT_NE(tekst.find(cp("koszty sprzed wprowadzenia samochodu do ewidencji")), std::string::npos);
  EXPECT_NE(tekst.find(cp("bez ewidencji przebiegu pojazdu")), std::string::npos);
}

TEST(KwotyKosztu, NettoIVatDajaBruttoBezRozbiciaCaloscNetto) {
  TKosztSamochodu k;
  k.Cur[1] = Zl(123);
  // A record with only its gross amount reads as unsplit: the whole amount is net, the VAT is 0
  // and the kind is Inny.
  KwotyKosztu q = KwotyKosztuSamochodu(k);
  EXPECT_FALSE(q.rozbity);
  EXPECT_EQ(q.netto, Zl(123));
  EXPECT_EQ(q.vat, 0);
  EXPECT_EQ(q.rodzaj, RodzajKosztu::Inny);

  // The fields are, in order: kind, net, VAT, gross, leasing capital and the split flag. Here 100
  // + 24 does not equal 123.
  q = {RodzajKosztu::Paliwo, Zl(100), Zl(24), Zl(123), 0, true};
  EXPECT_THROW(UstawKwotyKosztu(k, q), Wyjatek);
  EXPECT_EQ(k.Cur[kElementNetto], 0);  // nothing changed
  q.vat = Zl(23);
  UstawKwotyKosztu(k, q);
  EXPECT_EQ(KwotyKosztuSamochodu(k).vat, Zl(23));
  // Element 1 still holds the gross amount, so readers that know only that element see the full
  // sum.
  EXPECT_EQ(k.Cur[1], Zl(123));  // the suite's amount stays the gross
  // Leasing capital of 101 exceeds the net of 100, so this split is refused as well.
  q = {RodzajKosztu::Leasing, Zl(100), Zl(23), Zl(123), Zl(101), true};
  EXPECT_THROW(UstawKwotyKosztu(k, q), Wyjatek);
}

TEST(EdycjaKosztuPodzial, DwieKwotyDajaTrzeciaZlyPodzialNicNieZmienia) {
  TKosztSamochodu k;
  k.Str[1] = "Paliwo";
  k.Cur[1] = Zl(50);
  k.Date[1] = D(2026, 1, 5);
  // Editor amounts are plain złoty doubles, while the record holds Zl units.
  EdycjaKosztu e(&k, D(2026, 1, 5));
  e.eKwota = 0;
  e.eNetto = 1000;
  e.ZmienionoNetto();
  e.eVat = 230;
  e.ZmienionoVat();
  // Gross was left at 0, so it is filled from net plus VAT and keeps following them.
  EXPECT_EQ(e.eKwota, 1230);  // filled, so it follows
  e.eNetto = 1070;
  e.ZmienionoNetto();
  EXPECT_EQ(e.eKwota, 1300);
  // Once all three amounts have been typed, nothing is filled in any more, and 1 070 + 1 does not
  // equal 1 300.
  e.eVat = 1;  // typed over the gross's parts: all three typed now
  e.eKwota = 1300;
  e.ZmienionoBrutto();
  e.eNazwa = "Inna nazwa";
  // OK reports the mismatch, and neither the name nor the amount reaches the record.
  EXPECT_NE(test::KomunikatBledu([&] { e.OK(); }), "");
  EXPECT_EQ(k.Str[1], "Paliwo");  // nothing of the record changed
  EXPECT_EQ(k.Cur[1], Zl(50));
  e.eVat = 230;
  e.cbRodzaj = static_cast<int>(RodzajKosztu::Paliwo);
  // With VAT 230 the sum 1 070 + 230 = 1 300 holds, so OK stores the split and the kind.
  e.OK();
  const KwotyKosztu q = KwotyKosztuSamochodu(k);
  EXPECT_EQ(q.brutto, Zl(1300));
  EXPECT_EQ(q.netto, Zl(1070));
  EXPECT_EQ(q.rodzaj, RodzajKosztu::Paliwo);
}

// The invoice's gross is typed first and stays whatever follows.
TEST(EdycjaKosztuPodzial, BruttoZFakturyZostajeNiezgodnoscOdrzucona) {
  struct Krok {
    char pole;  // 'b' gross, 'n' net, 'v' VAT
    double wartosc;
  };
  struct Przypadek {
    const char* opis;
    std::vector<Krok> kroki;
    double brutto, netto, vat;
    bool odrzucony;
  };
  // Whatever was typed first stays fixed and the filled amount follows later edits. A typed amount
  // that disagrees is rejected. In the last case −123 = 100 − 223 adds up, yet it is still
  // rejected because the parts' signs differ from the gross.
  const Przypadek przypadki[] = {
      {"gross then net: VAT from the gross", {{'b', 738}, {'n', 600}}, 738, 600, 138, false},
      {"gross then VAT: net from the gross", {{'b', 738}, {'v', 138}}, 738, 600, 138, false},
      {"net then VAT: the gross", {{'n', 600}, {'v', 138}}, 738, 600, 138, false},
      {"a typo in the VAT after the net filled it",
       {{'b', 738}, {'n', 600}, {'v', 130}},
       738,
       600,
       130,
       true},
      {"the net typed again: the filled VAT follows",
       {{'b', 738}, {'n', 600}, {'n', 610}},
       738,
       610,
       128,
       false},
      {"a refund: all three negative", {{'b', -123}, {'n', -100}}, -123, -100, -23, false},
      {"parts of the other sign", {{'b', -123}, {'n', 100}, {'v', -223}}, -123, 100, -223, true},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    TKosztSamochodu k;
    k.Date[1] = D(2026, 1, 5);
    EdycjaKosztu e(&k, D(2026, 1, 5));
    e.eNazwa = "Paliwo";
    // The steps run in order, and each calls the handler for the field just typed, as the form
    // would.
    for (const auto& [pole, wartosc] : c.kroki) {
      if (pole == 'b') {
        e.eKwota = wartosc;
        e.ZmienionoBrutto();
      } else if (pole == 'n') {
        e.eNetto = wartosc;
        e.ZmienionoNetto();
      } else {
        e.eVat = wartosc;
        e.ZmienionoVat();
      }
    }
    EXPECT_EQ(e.eKwota, c.brutto);
    EXPECT_EQ(e.eNetto, c.netto);
    EXPECT_EQ(e.eVat, c.vat);
    // An error message means OK refused to save; otherwise the gross must have reached the record.
    const std::string blad = test::KomunikatBledu([&] { e.OK(); });
    EXPECT_EQ(!blad.empty(), c.odrzucony) << blad;
    if (!c.odrzucony) {
      EXPECT_EQ(k.Cur[1], Zl(c.brutto));
    }
  }
}

TEST(ProfilPodatkowy_, ZapisanyWPustychElementachPrzetrwaZapisIOdczyt) {
  // The car classes are registered before the Store and Load round trip.
  RejestrujKlasySamochodow();
  TSamochod s;
  s.MStr[1] = "KR 1";
  ProfilPodatkowy p;
  p.uzycie = UzycieVat::WylacznieDzialalnosc;
  p.rezim = RezimPodatkowy::SrodekTrwaly;
  p.naped = Naped::HybrydaPlugIn;
  p.co2 = 31;
  p.mocKw = 150;
  p.rokProdukcji = 2025;
  p.wartoscNetto = Zl(180000);
  p.vatNieodliczony = Zl(20700);
  p.dataVat26 = D(2026, 3, 5);
  p.dataPrzyjecia = D(2026, 3, 1);
  p.dataZmianyUzycia = D(2026, 4, 1);
  UstawProfilPodatkowy(s, p);
  tQpdStream zapis;
  s.Store(zapis);
  // A new stream is built over the written bytes and read into a second car.
  tQpdStream odczyt(zapis.Bajty());
  TSamochod t;
  t.Load(odczyt);
  const ProfilPodatkowy q = ProfilPodatkowySamochodu(t);
  EXPECT_EQ(q.uzycie, p.uzycie);
  EXPECT_EQ(q.naped, p.naped);
  EXPECT_EQ(q.co2, 31);
  // The initial value is net plus VAT not deducted: 180 000 + 20 700.
  EXPECT_EQ(q.WartoscPoczatkowa(), Zl(200700));
  EXPECT_EQ(q.dataZmianyUzycia, p.dataZmianyUzycia);
  // An unknown stored value is no profile, never a guessed one.
  t.MInt[kElementUzyciaVat] = 7;
  EXPECT_FALSE(ProfilPodatkowySamochodu(t).Jest());
}

TEST(ProfilPodatkowy_, ElementySpozaZakresuCzytaneJakoNiepodane) {
  test::FolderTestowy folder;
  TSamochod s;
  ProfilPodatkowy p;
  p.uzycie = UzycieVat::WylacznieDzialalnosc;
  p.rezim = RezimPodatkowy::SrodekTrwaly;
  UstawProfilPodatkowy(s, p);
  // What a damaged file can hold.
  s.MInt[kElementCo2] = -7;
  s.MInt[kElementMocy] = INT32_MAX;
  s.MInt[kElementRokuProdukcji] = INT32_MIN;
  s.MInt[kElementRodzajuZbycia] = 99;
  s.MCur[kElementWartosciNetto] = INT64_MAX;
  s.MCur[kElementVatNieodliczony] = INT64_MAX;
  s.MDate[kElementDatyVat26] = std::numeric_limits<double>::quiet_NaN();
  s.MDate[kElementDatyPrzyjecia] = 1e300;
  s.MDate[kElementDatyZmianyUzycia] = -1e9;
  s.MDate[kElementDatyZbycia] = std::numeric_limits<double>::infinity();
  // Each element that is negative, overflowing or not a finite day reads as if it had never been
  // given.
  const ProfilPodatkowy q = ProfilPodatkowySamochodu(s);
  EXPECT_EQ(q.co2, 0);
  EXPECT_EQ(q.mocKw, 0);
  EXPECT_EQ(q.rokProdukcji, 0);
  EXPECT_EQ(q.zbycie, RodzajZbycia::Brak);
  EXPECT_EQ(q.WartoscPoczatkowa(), 0);
  for (double d : {q.dataVat26, q.dataPrzyjecia, q.dataZmianyUzycia, q.dataZbycia}) EXPECT_EQ(d, 0);
  Koszt(s, D(2026, 3, 1), RodzajKosztu::Paliwo, 100, 23);
  // Damaged costs: amounts past what money can add up, a day that is no number.
  Koszt(s, D(2026, 3, 2), RodzajKosztu::Paliwo, 0, 0).Cur[1] = INT64_MAX;
  Koszt(s, D(2026, 3, 3), RodzajKosztu::Paliwo, 0, 0).Cur[kElementNetto] = INT64_MIN;
  Koszt(s, 0, RodzajKosztu::Paliwo, 1, 0).Date[1] = std::numeric_limits<double>::quiet_NaN();
  const ZasadyPodatkowe zasady = WczytajZasadyPodatkowe();
  const RozliczeniePodatkowe r =
      RozliczSamochod(s, D(2026, 1, 1), D(2026, 12, 31), D(2026, 12, 13), zasady);
  EXPECT_EQ(r.wartoscPoczatkowa, 0);
  // The costs holding INT64_MAX, INT64_MIN or a NaN day are skipped, so only 100 + 23 is totalled.
  EXPECT_EQ(r.brutto, Zl(123));  // only the sound cost
  // The damaged costs also play no part in choosing the first expense.
  EXPECT_EQ(PierwszyWydatekSamochodu(s), D(2026, 3, 1));
}

TEST(ProfilPodatkowy_, ZbycieWymagaDniaIRodzaju) {
  ProfilPodatkowy p;
  p.dataPrzyjecia = D(2026, 1, 10);
  p.dataZbycia = D(2026, 6, 20);
  // A disposal day without a kind of disposal is refused.
  EXPECT_NE(test::KomunikatBledu([&] { SprawdzProfilPodatkowy(p); }), "");
  p.zbycie = RodzajZbycia::Sprzedaz;
  SprawdzProfilPodatkowy(p);
  // A disposal before the day of entry is refused.
  p.dataZbycia = D(2025, 12, 31);  // before the entry
  EXPECT_NE(test::KomunikatBledu([&] { SprawdzProfilPodatkowy(p); }), "");
  p.dataZbycia = 0;
  // A kind of disposal without a day is refused.
  EXPECT_NE(test::KomunikatBledu([&] { SprawdzProfilPodatkowy(p); }), "");
  p.zbycie = RodzajZbycia::Brak;
  // A value one unit above kNajwiekszaWartosc is refused.
  p.wartoscNetto = kNajwiekszaWartosc + 1;
  EXPECT_NE(test::KomunikatBledu([&] { SprawdzProfilPodatkowy(p); }), "");
}

TEST(ZasadyPodatkowe_, WierszZFolderuProgramuPoWbudowanych) {
  test::FolderTestowy folder;
  // The file has a header row, a valid row whose basis holds a semicolon, and a row with an
  // unknown key.
  ASSERT_TRUE(ZapiszPlikAtomowo(ProgramFolder() + kPlikZasadPodatkowych,
                                "od;zasada;wartosc;podstawa\n"
                                "2019-01-01;limit_ac_elektryczny;225000;inna wykładnia; KIS\n"
                                "2019-01-01;zla zasada;1;x\n"));
  std::vector<std::string> bledy;
  const ZasadyPodatkowe z = WczytajZasadyPodatkowe(&bledy);
  // The file's row is the one in force for 2026, taking precedence over the built-in rows.
  const ZasadaPodatkowa* ac = z.Zasada(zasada::kLimitAcElektryczny, D(2026, 1, 1));
  ASSERT_TRUE(ac);
  EXPECT_EQ(ac->wartosc, Zl(225000));
  // Text after the fourth separator stays part of the basis rather than being cut off.
  EXPECT_EQ(ac->podstawa, cp("inna wykładnia; KIS"));
  // Only the row with the unknown key is reported, and it is dropped without stopping the load.
  ASSERT_EQ(bledy.size(), 1u);
  // Asking for the value of an unknown key throws instead of returning zero.
  EXPECT_THROW(z.Wartosc("nie_ma", D(2026, 1, 1)), Wyjatek);
  // Every rule of the shipped file has its basis and is in force in 2026.
  for (const char* k : {zasada::kVatMieszany, zasada::kVat26DzienMiesiaca, zasada::kKosztyMieszane,
                        zasada::kKosztyPrywatny, zasada::kOcNnw, zasada::kLimitAc,
                        zasada::kLimitElektryczny, zasada::kLimitSpalinowy, zasada::kProgCo2,
                        zasada::kLimitBezCo2, zasada::kLimitLeasinguWgDniaOplaty})
    EXPECT_TRUE(z.Zasada(k, D(2026, 6, 1))) << k;
}

}  // namespace
}  // namespace drogowid
