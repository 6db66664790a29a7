#include "parties/BazyReferencyjne.h"

#include <gtest/gtest.h>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "parties/EdycjaUrzedow.h"
#include "parties/PlikiReferencyjne.h"
#include "store/Foldery.h"
#include "store/PlikiIni.h"
#include "store/Ustawienia.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

void DodajMiasto(const std::string& kod, const std::string& miasto) {
  auto m = std::make_unique<TMiasto>();
  m->Kod = kod;
  m->Miasto = miasto;
  ListaMiast().Add(std::move(m));
}

TUrzadSkarbowy* DodajUrzad(const std::string& nazwa, const std::string& miasto,
                           const std::string& prefiks) {
  auto u = std::make_unique<TUrzadSkarbowy>();
  u->Nazwa = nazwa;
  u->Miasto = miasto;
  u->PrefiksNIP1 = prefiks;
  TUrzadSkarbowy* w = u.get();
  ListaUrzedow().Add(std::move(u));
  return w;
}

class Referencje : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasyReferencyjne();
    for (tQpdList* l : {static_cast<tQpdList*>(&ListaMiast()), &ListaMalychBankow(),
                        &ListaUrzedow(), &ListaBankow()}) {
      l->FreeAll();
      l->NotLoaded = false;
      l->FileName.clear();
      l->Opened = false;
    }
    ZapomnijPlikiReferencyjne();
  }
  void TearDown() override { SetUp(); }

  test::FolderTestowy folder;
  test::SkryptowanaInterakcja uzytkownik;
};

TEST_F(Referencje, MiastoZKodu) {
  DodajMiasto("80-180", cp("Gdańsk"));
  DodajMiasto("80-180", cp("Gdańsk-Oliwa"));
  DodajMiasto("81-001", "Sopot");
  DodajMiasto("81-001", "Gdynia");
  DodajMiasto("90-001", cp("Łódź"));
  EXPECT_EQ(MiastoZKodu("80-180"), cp("Gdańsk"));
  EXPECT_EQ(MiastoZKodu("81-001"), "Sopot, Gdynia");
  EXPECT_EQ(MiastoZKodu("85-000"), "Gdynia");  // the nearest smaller code
  EXPECT_EQ(MiastoZKodu("80180"), "");
  EXPECT_EQ(MiastoZKodu("00-001"), "");
}

// The files converted from the official lists fill a base that has no data file.
TEST_F(Referencje, ReferenceFilesFillBasesWithoutDataFiles) {
  const std::string folder = ProgramFolder();
  // Columns in another order and one more: the header names them.
  ASSERT_TRUE(ZapiszPlikAtomowo(folder + "kody_pocztowe.tsv",
                                "miejscowosc\tkod\tgmina\n"
                                "Warszawa\t00-950\tWarszawa\n"
                                "Łódź\t90-001\tx\n"));
  ASSERT_TRUE(ZapiszPlikAtomowo(folder + "numery_rozliczeniowe.tsv",
                                "numer\tnazwa\n10201026\tPKO BP Oddział 1\n"));
  ASSERT_TRUE(ZapiszPlikAtomowo(
      folder + "urzedy_skarbowe.tsv",
      "kod_urzedu\tnazwa\tadres\tkod\tmiejscowosc\tkonto\tprefiksy_nip\twojewodztwo\n"
      "1471\tUrząd Skarbowy\tul. Jasna 1\t00-001\tWarszawa\t"
      "54101010100165392223000000\t123 526\tmazowieckie\n"));
  for (tQpdList* l : {static_cast<tQpdList*>(&ListaMiast()), &ListaMalychBankow(), &ListaUrzedow()})
    l->Opened = true;

  EXPECT_EQ(MiastoZKodu("00-950"), "Warszawa");
  EXPECT_EQ(MiastoZKodu("90-001"), cp("Łódź"));
  EXPECT_EQ(BankZKonta("60 1020 1026 0000 0422 7020 1111"), cp("PKO BP Oddział 1"));
  EXPECT_EQ(UrzadZNIP("1234563218"), cp("Urząd Skarbowy Warszawa"));
  const TUrzadSkarbowy* u = ZnajdzUrzad("5261040828");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->PrefiksNIP2, "526");
  EXPECT_TRUE(u->IBAN);
  EXPECT_EQ(u->Wojewodztwo, "mazowieckie");
  // Filled in memory only: the lazy base writes no file of its own.
  EXPECT_FALSE(PlikIstnieje(DataFolder() + "Miasta.dat"));

  // A base with its own data file keeps to it, even when the file is empty.
  SetUp();
  ListaMiast().Opened = true;
  ListaMiast().FileName = folder + "Miasta.dat";
  EXPECT_EQ(MiastoZKodu("00-950"), "");
  // A file whose header lacks the first column gives nothing.
  EXPECT_TRUE(WierszeReferencyjne("nazwa\tnumer\n", {"kod", "miejscowosc"}).empty());
  EXPECT_TRUE(WierszeReferencyjne("kod\n00-001\n", {"kod", "miejscowosc"}).at(0).at(1).empty());
}

TEST_F(Referencje, BankZKonta) {
  EXPECT_EQ(BankZKonta(""), "-");
  EXPECT_EQ(BankZKonta("60102010260000042270201111"), cp("» brak bazy banków"));
  auto b = std::make_unique<TMalyBAnk>();
  b->Numer = "10201026";
  b->Nazwa = "PKO BP";
  ListaMalychBankow().Add(std::move(b));
  // 26 digits with valid check digits: digits 3 to 10 name the unit.
  EXPECT_EQ(BankZKonta("60 1020 1026 0000 0422 7020 1111"), "PKO BP");
  const PodzialKonta p = RozdzielKonto("60102010260000042270201111");
  EXPECT_TRUE(p.iban);
  EXPECT_EQ(p.rachunek, "0000042270201111");
  // The older form: the settlement number first.
  EXPECT_EQ(BankZKonta("10201026-42270201111"), "PKO BP");
  EXPECT_FALSE(RozdzielKonto("10201026-42270201111").iban);
  EXPECT_EQ(BankZKonta("61102010270000042270201111"), cp("» nie rozpoznany bank"));
}

TEST_F(Referencje, UrzadZNIPWyjatkiPrzedPrefiksami) {
  DodajUrzad("US Prefiks", "Gdynia", "123");
  TUrzadSkarbowy* wyjatek = DodajUrzad("US Wyjatek", "Sopot", "999");
  EXPECT_EQ(UrzadZNIP("1234563218"), "US Prefiks Gdynia");
  EXPECT_EQ(UrzadZNIP("1234563219"), cp("BŁĘDNY NIP"));
  IniWriteText(NipExceptionsFile(), cp("Wyjątki"), "1234563218", "us wyjatek|SOPOT");
  EXPECT_EQ(ZnajdzUrzad("123-456-32-18"), wyjatek);

  // The listed office is gone: the warning, then the prefixes.
  IniWriteText(NipExceptionsFile(), cp("Wyjątki"), "1234563218", "Inny|Nigdzie");
  EXPECT_EQ(UrzadZNIP("1234563218"), "US Prefiks Gdynia");
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty[0].klucz, "BrakUrzeduDlaNIPuListaWyjatkow");
}

TEST_F(Referencje, KontaUrzedu) {
  TUrzadSkarbowy u;
  u.Konto = "10201026-0001";
  EXPECT_EQ(KontoUrzedu(u, "222-3"), "10201026-0001222-3");
  u.Konto = "10201026-";
  EXPECT_EQ(KontoUrzedu(u, "-22223"), "10201026-22223");
  EXPECT_EQ(KontoUrzedu(u, "22223"), "10201026-222-23");
  u.IBAN = true;
  u.Konto = "10201026-42";
  const std::string konto = KontoUrzedu(u, "222-3");
  ASSERT_EQ(konto.size(), 26u);
  EXPECT_EQ(konto.substr(2), "102010260000422223000000");
  EXPECT_TRUE(PoprawnyIBAN(konto));
}

TEST_F(Referencje, ImportBankow) {
  const auto plik = folder / "banki.txt";
  test::ZapiszPlik(plik, cp("PKO, centrala\t2\t3\tbank spółdzielczy\toddział 1\t7\tul.polna 5\t"
                            "80-180\tgdańsk\t10\t11\t10201026, x\t1\t0\tz\r\n"
                            "za\tmało\tpól\r\n"));
  uzytkownik.OdpowiedzOK();
  EXPECT_EQ(ImportujBanki(ZSystemuPlikow(plik)), 1);
  ASSERT_EQ(ListaBankow().Count(), 1);
  const auto* b = dynamic_cast<const TBAnk*>(ListaBankow().Get(0));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Str[0], "PKO");
  EXPECT_EQ(b->Str[3], "BS O. 1");
  EXPECT_EQ(b->Str[4], "ul. Polna 5");
  EXPECT_EQ(b->Str[7], "10201026");
  EXPECT_EQ(b->Int[0], 7);
  EXPECT_TRUE(b->Bool[0]);
  EXPECT_FALSE(b->Bool[1]);
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty.back().tresc, cp("Banków: 1"));

  // The bank base window lists what was imported, address joined, mark-up escaped.
  dynamic_cast<TBAnk*>(ListaBankow().ObjectAt(0))->Str[3] += " <&>";
  uzytkownik.wybory.push_back({});
  PokazBazeBankow();
  ASSERT_EQ(uzytkownik.pokazaneWybory.size(), 1u);
  EXPECT_EQ(uzytkownik.pokazaneWybory[0].pozycje,
            std::vector<std::string>{
                cp("<b>PKO</b>  BS O. 1 &lt;&amp;&gt;, ul. Polna 5, 80-180 Gdańsk")});
}

TEST_F(Referencje, PustaBazaBankowMowiJakJaWypelnic) {
  uzytkownik.OdpowiedzOK();
  PokazBazeBankow();
  EXPECT_TRUE(uzytkownik.pokazaneWybory.empty());
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty[0].ikonaInfo);
}

}  // namespace
}  // namespace drogowid

namespace drogowid {
namespace {

TEST_F(Referencje, EdytorUrzedow) {
  DodajUrzad("US A", "Gdynia", "586");
  EdycjaUrzedow e;
  EXPECT_EQ(e.Wybrany(), -1);
  EXPECT_TRUE(e.pola.IBAN);
  EXPECT_EQ(e.KontaUrzedu(), "-");
  EXPECT_THROW(e.Zastosuj(), Wyjatek);
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty.size(), 0u);

  e.Wybierz(0);
  EXPECT_EQ(e.pola.Nazwa, "US A");
  e.pola.Konto = "10201026-42";
  e.Zastosuj();
  EXPECT_EQ(static_cast<TUrzadSkarbowy*>(ListaUrzedow().Get(0))->Konto, "10201026-42");

  // A NIP assigned for good, then found through the exception file.
  uzytkownik.teksty.push_back("123-456-32-18");
  uzytkownik.OdpowiedzOK();
  e.DodajNIP();
  EXPECT_EQ(ZnajdzUrzad("1234563218"), e.Urzad());
  uzytkownik.teksty.push_back("1234563218");
  EXPECT_THROW(e.DodajNIP(), Wyjatek);  // already assigned
  uzytkownik.teksty.push_back("1234563219");
  EXPECT_THROW(e.DodajNIP(), Wyjatek);  // wrong check digit

  // The table page: a row edited, an empty row ignored, a row removed.
  e.NowyUrzad();
  EXPECT_EQ(ListaUrzedow().Count(), 2);
  auto wiersze = e.Tabela();
  ASSERT_EQ(wiersze.size(), 3u);
  wiersze.erase(wiersze.begin() + 1);  // the copy removed
  wiersze[0].komorki[3] = "Sopot";
  e.ZastosujTabele(wiersze);
  ASSERT_EQ(ListaUrzedow().Count(), 1);
  EXPECT_EQ(static_cast<TUrzadSkarbowy*>(ListaUrzedow().Get(0))->Miasto, "Sopot");
  EXPECT_TRUE(std::filesystem::exists(DoSystemuPlikow(ListaUrzedow().FileName)));
}

TEST_F(Referencje, ImportUrzedow) {
  DodajUrzad("Stary", "Gdynia", "");
  static_cast<TUrzadSkarbowy*>(ListaUrzedow().Get(0))->Konto = "10100071";
  EdycjaUrzedow e;
  const auto plik = folder / "urzedy.txt";
  std::string linia =
      "1\t81-001\tUS Nowy\tGdynia\t5\tul. Morska 1\t7\t10100071-222-223\t9\t"
      "Gdynia<br>Rumia\t11\t12\t13\tpomorskie\t15\t16\t17\tGdynia, Rumia";
  test::ZapiszPlik(plik, linia + "\r\nkrotka\tlinia\r\n" + linia + "x\r\n");
  EXPECT_EQ(e.Importuj(ZSystemuPlikow(plik)), 2);
  ASSERT_EQ(ListaUrzedow().Count(), 1);  // both lines updated "Stary" (same town, account)
  const auto* u = static_cast<TUrzadSkarbowy*>(ListaUrzedow().Get(0));
  EXPECT_EQ(u->Nazwa, "US Nowy");
  EXPECT_EQ(u->Konto, "10100071");
  EXPECT_EQ(u->Zasieg, "Gdynia Rumia");
  EXPECT_EQ(u->Wojewodztwo, "pomorskie");
  EXPECT_EQ(u->MiastaGminy, "Gdynia, Rumiax");
  EXPECT_TRUE(u->Importowany);
}

}  // namespace
}  // namespace drogowid
