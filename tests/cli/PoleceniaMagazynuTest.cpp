#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "base/Kodowanie.h"
#include "journal/Dziennik.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"
#include "support/Srodowisko.h"
#include "support/UruchomCli.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;

using Wynik = test::WynikCli;

Wynik Uruchom(const std::vector<std::string>& argumenty) {
  return test::UruchomCli(argumenty);
}

std::string Zapisana(tQpdList& l) {
  tQpdStream s;
  l.WriteToStream(s);
  return s.Bajty();
}

class PoleceniaMagazynu : public testing::Test {
 protected:
  std::string Sciezka(const std::string& nazwa) const { return (folder / nazwa).string(); }
  test::FolderTestowy folder;
};

TEST_F(PoleceniaMagazynu, PrzepiszOddajePlikBajtPoBajcie) {
  // Files written by hand by the encoding rules (the reader's seed corpus), and one by
  // the store's writer with every kind of entry.
  std::vector<fs::path> pliki;
  for (const auto& p :
       fs::directory_iterator(fs::path(DROGOWID_SOURCE_DIR) / "fuzz/corpus/czytnik"))
    pliki.push_back(p.path());
  ASSERT_GE(pliki.size(), 5u);

  tQpdGenericLIst l;
  auto e = std::make_unique<TqpdGenericItem>();
  e->Str[0] = cp("Łódź");
  e->Str[10] = std::string(30001, 'x');
  e->Cur[1] = -123456;
  e->Date[2] = 38428.75;
  l.Add(std::move(e));
  auto m = std::make_unique<tQpdMegaItem>();
  m->MStr[250] = "koniec";
  m->MBool[9] = true;
  l.Add(std::move(m));
  l.Add(std::make_unique<tQpdBigItem>());
  l.Add(nullptr);
  auto wewnetrzna = std::make_unique<tQpdSortedList>();
  wewnetrzna->Add(std::make_unique<TqpdGenericItem>());
  l.Add(std::move(wewnetrzna));
  const fs::path wlasny = folder / "Stałe trasy.dat";
  test::ZapiszPlik(wlasny, Zapisana(l));
  pliki.push_back(wlasny);

  int i = 0;
  for (const auto& we : pliki) {
    const std::string wy = Sciezka("wy" + std::to_string(i++) + ".dat");
    const Wynik r = Uruchom({"przepisz", we.string(), wy});
    EXPECT_EQ(r.kod, 0) << we << r.wyjscie;
    EXPECT_TRUE(test::CzytajPlik(wy) == test::CzytajPlik(we)) << we;
  }

  // An existing output is never overwritten.
  Wynik r = Uruchom({"przepisz", pliki[0].string(), wlasny.string()});
  EXPECT_EQ(r.kod, 1);
  EXPECT_TRUE(test::CzytajPlik(wlasny) == Zapisana(l));

  // A damaged input writes nothing and says why.
  test::ZapiszPlik(Sciezka("zly.dat"), std::string("\x01\x00\x01\x00\x00\x00\x39\x30", 8));
  r = Uruchom({"przepisz", Sciezka("zly.dat"), Sciezka("nowy.dat")});
  EXPECT_EQ(r.kod, 1);
  EXPECT_NE(r.wyjscie.find("202: Próba obsługi niezarejestrowanego typu numer 12345."),
            std::string::npos)
      << r.wyjscie;
  EXPECT_FALSE(fs::exists(Sciezka("nowy.dat")));
}

TEST_F(PoleceniaMagazynu, SprawdzPodajeKlasyAlboPowod) {
  tQpdGenericLIst l;
  l.Add(std::make_unique<TqpdGenericItem>());
  l.Add(std::make_unique<tQpdMegaItem>());
  test::ZapiszPlik(Sciezka("dobry.dat"), Zapisana(l));
  test::ZapiszPlik(Sciezka("zly.dat"), std::string("\x01\x00\x01\x00\x00\x00\x39\x30", 8));

  Wynik r = Uruchom({"sprawdz", Sciezka("dobry.dat")});
  EXPECT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("2 pozycji"), std::string::npos) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("711"), std::string::npos);
  EXPECT_NE(r.wyjscie.find("713"), std::string::npos);
  EXPECT_EQ(r.wyjscie.find("czas"), std::string::npos);

  // On request, each file's time and the peak memory, wherever the switch stands.
  r = Uruchom({"sprawdz", Sciezka("dobry.dat"), "--czas"});
  EXPECT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_TRUE(std::regex_search(r.wyjscie, std::regex("2 pozycji \\(lista sortowana\\).*\n"
                                                      "  czas: [0-9]+,[0-9]{3} s; pamięć "
                                                      "szczytowa: [0-9]+,[0-9] MB\n$")))
      << r.wyjscie;

  r = Uruchom({"sprawdz", Sciezka("dobry.dat"), Sciezka("zly.dat")});
  EXPECT_EQ(r.kod, 1);
  EXPECT_NE(r.wyjscie.find("zly.dat: 202: Próba obsługi niezarejestrowanego typu numer 12345."),
            std::string::npos)
      << r.wyjscie;
  // It writes nothing: no rescue copies.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder.Sciezka()),
                          fs::recursive_directory_iterator()),
            2);
}

TEST_F(PoleceniaMagazynu, ZrzutJson) {
  tQpdGenericLIst l;
  auto e = std::make_unique<TqpdGenericItem>();
  e->Str[0] = cp("Kraków \"Rynek\"");
  e->Int[1] = 5;
  e->Cur[2] = 123456;
  e->Cur[3] = -100;
  e->Bool[3] = true;
  e->Date[4] = 38428.5;
  l.Add(std::move(e));
  l.Add(nullptr);
  test::ZapiszPlik(Sciezka("l.dat"), Zapisana(l));
  const Wynik r = Uruchom({"zrzut", Sciezka("l.dat")});
  EXPECT_EQ(r.kod, 0);
  EXPECT_EQ(r.wyjscie,
            "[{\"klasa\":711,\"Str\":{\"0\":\"Kraków \\\"Rynek\\\"\"},\"Int\":{\"1\":5},"
            "\"Cur\":{\"2\":\"12.3456\",\"3\":\"-0.0100\"},\"Bool\":{\"3\":true},"
            "\"Date\":{\"4\":38428.5}},null]\n");
}

// A car base as the program writes it: trips, a loan block, party data.
std::string PlikSamochodow() {
  RejestrujKlasySamochodow();
  tQpdGenericLIst l;
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "KR 12345";
  s->Wlasciciel.Nazwa = cp("Firma Łukasz");
  s->MaKredyt = true;
  s->Kredyt[0] = 7;
  s->Kredyt.back() = 9;
  auto t = std::make_unique<TStalaTrasa>();
  t->Str[0] = cp("Kraków - Tarnów");
  s->Przejazdy->Add(std::move(t));
  l.Add(std::move(s));
  l.Add(std::make_unique<TSamochod>());
  // Read back once, as the program saves what it loaded (reading derives the
  // party's default names).
  tQpdStream s1(Zapisana(l));
  tQpdGenericLIst wczytana;
  wczytana.ReadFromStream(s1);
  return Zapisana(wczytana);
}

TEST_F(PoleceniaMagazynu, BazaSamochodow) {
  test::ZapiszPlik(Sciezka("Samochody.dat"), PlikSamochodow());
  Wynik r = Uruchom({"przepisz", Sciezka("Samochody.dat"), Sciezka("kopia.dat")});
  EXPECT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_TRUE(test::CzytajPlik(Sciezka("kopia.dat")) == PlikSamochodow());

  r = Uruchom({"sprawdz", Sciezka("Samochody.dat")});
  EXPECT_NE(r.wyjscie.find("10277 TSamochod, 10278 TStalaTrasa"), std::string::npos) << r.wyjscie;

  r = Uruchom({"zrzut", Sciezka("Samochody.dat")});
  EXPECT_EQ(r.kod, 0);
  for (const char* fragment :
       {"[{\"klasa\":10277,", "\"MStr\":{\"1\":\"KR 12345\"}", "\"MaKredyt\":true",
        "\"Przejazdy\":[{\"klasa\":10278,\"Str\":{\"0\":\"Kraków - Tarnów\"}", "\"Lista1\":[]",
        "\"Nazwa\":\"Firma Łukasz\""})
    EXPECT_NE(r.wyjscie.find(fragment), std::string::npos) << fragment;
}

TEST_F(PoleceniaMagazynu, EksportZSeparatorem) {
  tQpdGenericLIst l;
  auto e = std::make_unique<TqpdGenericItem>();
  e->Int[0] = 7;
  l.Add(std::move(e));
  test::ZapiszPlik(Sciezka("l.dat"), Zapisana(l));

  Wynik r = Uruchom({"eksport", Sciezka("l.dat"), Sciezka("tab.txt")});
  EXPECT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_TRUE(test::CzytajPlik(Sciezka("tab.txt")).starts_with("s0\ts1\t"));

  r = Uruchom({"eksport", Sciezka("l.dat"), Sciezka("sr.txt"), "--separator", ";"});
  EXPECT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(test::CzytajPlik(Sciezka("sr.txt")).find("\r\n;;;;;;;;;;;7;"), std::string::npos);

  // An existing output is kept: the question is answered with Cancel.
  r = Uruchom({"eksport", Sciezka("l.dat"), Sciezka("sr.txt")});
  EXPECT_EQ(r.kod, 1);
  EXPECT_NE(test::CzytajPlik(Sciezka("sr.txt")).find(';'), std::string::npos);
}

// A record of the bare base class (101) has no text form: the message names its class.
TEST_F(PoleceniaMagazynu, EksportRekorduBezPostaciTekstowej) {
  tQpdList l;
  l.Add(std::make_unique<tQpdObject>());
  test::ZapiszPlik(Sciezka("101.dat"), Zapisana(l));
  const Wynik r = Uruchom({"eksport", Sciezka("101.dat"), Sciezka("101.txt")});
  EXPECT_EQ(r.kod, 1);
  EXPECT_NE(r.wyjscie.find("Pozycja klasy tQpdObject (101) nie ma postaci tekstowej"),
            std::string::npos)
      << r.wyjscie;
}

// The print journal: both raw blocks hold every byte value and come back whole.
TEST_F(PoleceniaMagazynu, DziennikBlankora) {
  RejestrujKlasyDziennika();
  tQpdGenericLIst l;
  auto w = std::make_unique<TDziennikItem>();
  w->Int[0] = 3;
  w->Str[2] = cp("Składka ZUS");
  w->Odbiorca.Nazwa = "ZUS";
  for (size_t i = 0; i < w->DanePrzelewu.size(); ++i)
    w->DanePrzelewu[i] = static_cast<unsigned char>(i);
  for (size_t i = 0; i < w->DaneWplaty.size(); ++i)
    w->DaneWplaty[i] = static_cast<unsigned char>(255 - i);
  l.Add(std::move(w));
  tQpdStream s1(Zapisana(l));
  tQpdGenericLIst wczytana;
  wczytana.ReadFromStream(s1);
  const std::string plik = Zapisana(wczytana);
  test::ZapiszPlik(Sciezka("Dziennik Blankora.dat"), plik);

  Wynik r = Uruchom({"przepisz", Sciezka("Dziennik Blankora.dat"), Sciezka("kopia.dat")});
  EXPECT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_TRUE(test::RowneBajty(test::CzytajPlik(Sciezka("kopia.dat")), plik));

  r = Uruchom({"sprawdz", Sciezka("Dziennik Blankora.dat")});
  EXPECT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("4029 TDziennikItem"), std::string::npos) << r.wyjscie;

  r = Uruchom({"zrzut", Sciezka("Dziennik Blankora.dat")});
  EXPECT_EQ(r.kod, 0);
  EXPECT_NE(r.wyjscie.find("\"DanePrzelewu\":\"000102030405"), std::string::npos) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("dcdddedfe0\""), std::string::npos);
  EXPECT_NE(r.wyjscie.find("\"DaneWplaty\":\"fffefdfc"), std::string::npos);

  r = Uruchom({"eksport", Sciezka("Dziennik Blankora.dat"), Sciezka("d.txt")});
  EXPECT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(test::CzytajPlik(Sciezka("d.txt")).find(cp("Składka ZUS")), std::string::npos);
}

}  // namespace
}  // namespace drogowid
