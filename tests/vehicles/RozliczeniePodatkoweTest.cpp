#include "vehicles/RozliczeniePodatkowe.h"

#include <gtest/gtest.h>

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

constexpr int64_t Zl(double zl) {
  return static_cast<int64_t>(zl * 10000 + (zl < 0 ? -0.5 : 0.5));
}

double D(int r, int m, int d) {
  return KodujDate(r, m, d);
}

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

  RozliczeniePodatkowe Rok(int rok) const {
    return RozliczSamochod(s, D(rok, 1, 1), D(rok, 12, 31), dzis, zasady);
  }

  // The schedule of the worked example: 20 % a year, 60 months.
  void Amortyzacja(double od, int64_t wartosc, int miesiace) {
    TDaneAmortyzacji blok;
    ASSERT_TRUE(PrzeliczAmortyzacje(blok, od, wartosc, miesiace));
    s.Amortyzacja = blok.bajty();
    s.MaAmortyzacje = true;
  }

  test::FolderTestowy folder;
  double dzis = D(2026, 12, 13);
  test::ZegarTestowy zegar{D(2026, 12, 13)};
  ZasadyPodatkowe zasady = WczytajZasadyPodatkowe();
  TSamochod s;
  ProfilPodatkowy p;
};

TEST_F(RozliczeniePodatkowe_, PaliwoUzytekMieszanyIPrywatnySamochodWPit) {
  Koszt(s, D(2026, 5, 4), RodzajKosztu::Paliwo, 1000, 230);
  RozliczeniePodatkowe r = Rok(2026);
  EXPECT_EQ(*r.vatOdliczony, Zl(115));
  EXPECT_EQ(*r.vatDoKosztow, Zl(115));
  EXPECT_EQ(r.pozycje.at(0).podstawa, Zl(1115));
  EXPECT_EQ(*r.eksploatacjaWKosztach, Zl(836.25));

  p.rezim = RezimPodatkowy::PrywatnyWlasciciela;
  UstawProfilPodatkowy(s, p);
  r = Rok(2026);
  EXPECT_EQ(*r.vatOdliczony, Zl(115));
  EXPECT_EQ(*r.eksploatacjaWKosztach, Zl(223));
}

TEST_F(RozliczeniePodatkowe_, UbezpieczenieOcPozaLimitamiAcWProporcji) {
  s.MCur[1] = Zl(300000);  // the AC policy's sum
  Koszt(s, D(2026, 2, 1), RodzajKosztu::UbezpieczenieOC, 1000, 0);
  Koszt(s, D(2026, 2, 1), RodzajKosztu::UbezpieczenieAC, 2000, 0);
  for (auto rezim : {RezimPodatkowy::SrodekTrwaly, RezimPodatkowy::PrywatnyWlasciciela}) {
    p.rezim = rezim;
    UstawProfilPodatkowy(s, p);
    const RozliczeniePodatkowe r = Rok(2026);
    EXPECT_EQ(*r.pozycje.at(0).wKosztach, Zl(1000));  // neither 75 % nor 20 %
    EXPECT_EQ(*r.pozycje.at(1).wKosztach, Zl(1000));  // × 150 000 / 300 000, not also 75 %
  }
  // Without the policy's sum the AC premium is not guessed.
  s.MCur[1] = 0;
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
    EXPECT_EQ(LimitWartosciSamochodu(q, c.dzien, zasady, nullptr, &uwagi), Zl(c.limit))
        << DataKrotko(c.dzien) << " CO2 " << c.co2;
    EXPECT_EQ(!uwagi.empty(), c.uwaga) << DataKrotko(c.dzien) << " CO2 " << c.co2;
  }
}

TEST_F(RozliczeniePodatkowe_, OdpisyPrzykladIResztaZaokraglenWOstatnimOdpisie) {
  Amortyzacja(D(2026, 3, 16), Zl(200700), 60);
  RozliczeniePodatkowe r = Rok(2026);
  ASSERT_EQ(r.odpisyLista.size(), 9u);  // April to December
  EXPECT_EQ(r.odpisyLista.front().kwota, Zl(3345));
  EXPECT_EQ(r.odpisy, Zl(30105));
  EXPECT_EQ(r.limit, Zl(100000));
  EXPECT_EQ(*r.odpisyWKosztach, Zl(15000));
  // The whole life gives exactly the limit, year by year and write-off by write-off.
  const RozliczeniePodatkowe calosc =
      RozliczSamochod(s, D(2026, 1, 1), D(2031, 12, 31), dzis, zasady);
  int64_t suma = 0, lata = 0;
  for (const auto& o : calosc.odpisyLista) suma += *o.wKosztach;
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
  r = RozliczSamochod(s, D(2026, 1, 1), D(2027, 12, 31), dzis, zasady);
  suma = 0;
  for (const auto& o : r.odpisyLista) suma += *o.wKosztach;
  EXPECT_EQ(suma, Zl(100000));
}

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
  s.MBool[kElementLeasingu] = true;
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
  Koszt(s, D(2026, 3, 25), RodzajKosztu::Paliwo, 1000, 230);
  struct Przypadek {
    double zlozono;
    double vat;  // deducted of both
    double koszty;
  };
  const Przypadek przypadki[] = {
      {D(2026, 3, 8), 460, 2000},                  // within 7 days: 100 % from the first expense
      {D(2026, 3, 20), 115 + 230, 836.25 + 1000},  // late: 100 % from the filing day
      {0, 230, 2 * 836.25},                        // not filed: as mixed use
  };
  for (const auto& c : przypadki) {
    p.dataVat26 = c.zlozono;
    UstawProfilPodatkowy(s, p);
    const RozliczeniePodatkowe r = Rok(2026);
    EXPECT_EQ(*r.vatOdliczony, Zl(c.vat)) << DataKrotko(c.zlozono);
    EXPECT_EQ(*r.eksploatacjaWKosztach, Zl(c.koszty)) << DataKrotko(c.zlozono);
  }
  const auto t = TerminVat26Samochodu(s, zasady);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->termin, D(2026, 3, 8));
}

TEST_F(RozliczeniePodatkowe_, Vat26NiezlozonyWTerminach) {
  tQpdList lista;
  auto* a = new TSamochod;
  a->MStr[1] = "KR 1";
  a->MBool[1] = true;
  p.uzycie = UzycieVat::WylacznieDzialalnosc;
  UstawProfilPodatkowy(*a, p);
  Koszt(*a, D(2026, 12, 10), RodzajKosztu::Paliwo, 100, 23);
  lista.Add(a);
  auto terminy = TerminySamochodow(lista, dzis, 14);
  ASSERT_EQ(terminy.size(), 1u);
  EXPECT_EQ(terminy[0].rodzaj, RodzajTerminu::Vat26);
  EXPECT_EQ(terminy[0].data, D(2026, 12, 17));
  EXPECT_NE(OpisTerminu(terminy[0]).find("VAT-26"), std::string::npos);
  p.dataVat26 = D(2026, 12, 11);
  UstawProfilPodatkowy(*a, p);
  EXPECT_TRUE(TerminySamochodow(lista, dzis, 14).empty());
}

TEST_F(RozliczeniePodatkowe_, BezProfiluMyslnikiNigdyWymyslonychKwot) {
  TSamochod bez;
  bez.MStr[1] = "KR 0";
  Koszt(bez, D(2026, 5, 4), RodzajKosztu::Paliwo, 1000, 230);
  const RozliczeniePodatkowe r = RozliczSamochod(bez, D(2026, 1, 1), D(2026, 12, 31), dzis, zasady);
  EXPECT_EQ(r.brutto, Zl(1230));  // the records' own amounts
  EXPECT_FALSE(r.vatOdliczony);
  EXPECT_FALSE(r.eksploatacjaWKosztach);
  EXPECT_FALSE(r.kosztMiesieczny);
  const KolumnyRejestru k = KolumnyPodatkoweRejestru(bez, dzis, zasady);
  for (const auto* t :
       {&k.koszty, &k.wKosztach, &k.vatOdliczony, &k.vatDoKosztow, &k.miesiecznie, &k.naKm})
    EXPECT_EQ(*t, "-");
}

TEST_F(RozliczeniePodatkowe_, KosztMiesiecznyIZaKm) {
  Koszt(s, D(2026, 5, 4), RodzajKosztu::Paliwo, 1000, 230);
  auto* t = new TStalaTrasa;
  t->Int[1] = 223;
  t->Date[1] = D(2026, 5, 5);
  s.Przejazdy->Add(t);
  const RozliczeniePodatkowe r = Rok(2026);
  EXPECT_EQ(*r.kosztyRazem, Zl(1115));
  EXPECT_EQ(r.miesiace, 12);
  EXPECT_EQ(*r.kosztMiesieczny, Zl(92.92));
  EXPECT_EQ(*r.kosztNaKm, Zl(5));
  // The register's columns show the current year.
  const KolumnyRejestru k = KolumnyPodatkoweRejestru(s, dzis, zasady);
  EXPECT_EQ(k.koszty, KwotaTekst(Zl(1115)));
  EXPECT_EQ(k.wKosztach, KwotaTekst(Zl(836.25)));
  EXPECT_EQ(k.naKm, KwotaTekst(Zl(5)));
}

TEST(KwotyKosztu, NettoIVatDajaBruttoBezRozbiciaCaloscNetto) {
  TKosztSamochodu k;
  k.Cur[1] = Zl(123);
  KwotyKosztu q = KwotyKosztuSamochodu(k);
  EXPECT_FALSE(q.rozbity);
  EXPECT_EQ(q.netto, Zl(123));
  EXPECT_EQ(q.vat, 0);
  EXPECT_EQ(q.rodzaj, RodzajKosztu::Inny);

  q = {RodzajKosztu::Paliwo, Zl(100), Zl(24), Zl(123), 0, true};
  EXPECT_THROW(UstawKwotyKosztu(k, q), Wyjatek);
  EXPECT_EQ(k.Cur[kElementNetto], 0);  // nothing changed
  q.vat = Zl(23);
  UstawKwotyKosztu(k, q);
  EXPECT_EQ(KwotyKosztuSamochodu(k).vat, Zl(23));
  EXPECT_EQ(k.Cur[1], Zl(123));  // the suite's amount stays the gross
  q = {RodzajKosztu::Leasing, Zl(100), Zl(23), Zl(123), Zl(101), true};
  EXPECT_THROW(UstawKwotyKosztu(k, q), Wyjatek);
}

TEST(EdycjaKosztuPodzial, DwieKwotyDajaTrzeciaZlyPodzialNicNieZmienia) {
  TKosztSamochodu k;
  k.Str[1] = "Paliwo";
  k.Cur[1] = Zl(50);
  k.Date[1] = D(2026, 1, 5);
  EdycjaKosztu e(&k, D(2026, 1, 5));
  e.eNetto = 1000;
  e.eVat = 230;
  e.ZmienionoVat();
  EXPECT_EQ(e.eKwota, 1230);
  e.eKwota = 1300;
  e.ZmienionoBrutto();
  EXPECT_EQ(e.eVat, 300);
  e.eVat = 1;  // typed without the gross following
  e.eNazwa = "Inna nazwa";
  EXPECT_NE(test::KomunikatBledu([&] { e.OK(); }), "");
  EXPECT_EQ(k.Str[1], "Paliwo");  // nothing of the record changed
  EXPECT_EQ(k.Cur[1], Zl(50));
  e.eVat = 300;
  e.cbRodzaj = static_cast<int>(RodzajKosztu::Paliwo);
  e.OK();
  const KwotyKosztu q = KwotyKosztuSamochodu(k);
  EXPECT_EQ(q.brutto, Zl(1300));
  EXPECT_EQ(q.netto, Zl(1000));
  EXPECT_EQ(q.rodzaj, RodzajKosztu::Paliwo);
}

TEST(ProfilPodatkowy_, ZapisanyWPustychElementachPrzetrwaZapisIOdczyt) {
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
  tQpdStream odczyt(zapis.Bajty());
  TSamochod t;
  t.Load(odczyt);
  const ProfilPodatkowy q = ProfilPodatkowySamochodu(t);
  EXPECT_EQ(q.uzycie, p.uzycie);
  EXPECT_EQ(q.naped, p.naped);
  EXPECT_EQ(q.co2, 31);
  EXPECT_EQ(q.WartoscPoczatkowa(), Zl(200700));
  EXPECT_EQ(q.dataZmianyUzycia, p.dataZmianyUzycia);
  // An unknown stored value is no profile, never a guessed one.
  t.MInt[kElementUzyciaVat] = 7;
  EXPECT_FALSE(ProfilPodatkowySamochodu(t).Jest());
}

TEST(ZasadyPodatkowe_, WierszZFolderuProgramuPoWbudowanych) {
  test::FolderTestowy folder;
  ASSERT_TRUE(ZapiszPlikAtomowo(ProgramFolder() + kPlikZasadPodatkowych,
                                "od;zasada;wartosc;podstawa\n"
                                "2019-01-01;limit_ac_elektryczny;225000;inna wykładnia; KIS\n"
                                "2019-01-01;zla zasada;1;x\n"));
  std::vector<std::string> bledy;
  const ZasadyPodatkowe z = WczytajZasadyPodatkowe(&bledy);
  const ZasadaPodatkowa* ac = z.Zasada(zasada::kLimitAcElektryczny, D(2026, 1, 1));
  ASSERT_TRUE(ac);
  EXPECT_EQ(ac->wartosc, Zl(225000));
  EXPECT_EQ(ac->podstawa, cp("inna wykładnia; KIS"));
  ASSERT_EQ(bledy.size(), 1u);
  EXPECT_THROW(z.Wartosc("nie_ma", D(2026, 1, 1)), Wyjatek);
  // Every rule of the shipped file has its basis and is in force in 2026.
  for (const char* k :
       {zasada::kVatMieszany, zasada::kVat26Dni, zasada::kKosztyMieszane, zasada::kKosztyPrywatny,
        zasada::kOcNnw, zasada::kLimitAc, zasada::kLimitElektryczny, zasada::kLimitSpalinowy,
        zasada::kProgCo2, zasada::kLimitBezCo2, zasada::kLimitLeasinguWgDniaOplaty})
    EXPECT_TRUE(z.Zasada(k, D(2026, 6, 1))) << k;
}

}  // namespace
}  // namespace drogowid
