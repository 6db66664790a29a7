#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "store/RodzajeTabel.h"
#include "support/Srodowisko.h"
#include "support/UruchomCli.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

using test::UruchomCli;

class PoleceniaSamochodow : public testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasySamochodow();
    tQpdList lista;
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = "KR 12345";
    s->MStr[2] = "Skoda";
    s->Wlasciciel.Nazwa = cp("Firma Łukasz");
    s->MInt[4] = 1200;
    const double d = KodujDate(2024, 2, 5);
    for (int i = 0; i < 2; ++i) {
      auto t = std::make_unique<TStalaTrasa>();
      t->Str[1] = i ? cp("Powrót") : "Wyjazd";
      t->Str[3] = cp("Kraków");
      t->Str[4] = cp("Tarnów");
      t->Int[1] = 80;
      t->Cur[1] = 505000;
      t->Bool[1] = i == 1;
      t->Date[1] = d + i * 40 + KodujCzas(8, 0, 0);
      t->Date[2] = d + i * 40 + KodujCzas(9, 15, 0);
      s->Przejazdy->Add(std::move(t));
    }
    for (int64_t kwota : {1000000, 505000}) {
      auto k = std::make_unique<TKosztSamochodu>();
      k->Str[1] = "Paliwo";
      k->Cur[1] = kwota;
      k->Date[1] = KodujDate(2003, 3, 15);
      s->Koszty->Add(std::move(k));
    }
    lista.Add(std::move(s));
    plik = (folder / "Samochody.dat").string();
    ASSERT_TRUE(lista.SaveToFile(plik, false));
  }

  test::FolderTestowy folder;
  std::string plik;
};

TEST_F(PoleceniaSamochodow, PrzejazdyWierszeISuma) {
  auto r = UruchomCli({"przejazdy", plik, "--samochod", "kr 12345"});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_EQ(r.wyjscie,
            "lp\tnazwa\tskąd\twyjazd\tdokąd\tprzyjazd\tkm\tczas\tkoszt\topis podatkowy\tcel "
            "rzeczywisty\tkomentarz\n"
            "1\tWyjazd\tKraków\tpn, 5 lut 2024, 8:00\tTarnów\tpn, 5 lut 2024, "
            "9:15\t80\t1:15:00\t50,50 zł\t\t\t\n"
            "2 P\tPowrót\tKraków\tso, 16 mar 2024, 8:00\tTarnów\tso, 16 mar 2024, "
            "9:15\t80\t1:15:00\t50,50 zł\t\t\t\n"
            "\t\t\t\t\t\t160\t0 dni, 2:30:00\t101,00 zł\t\t\t\n");
  // Only business trips of February 2024.
  r = UruchomCli({"przejazdy", plik, "--samochod", "KR 12345", "--okres", "202402", "--podatkowe"});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("\n1\tWyjazd"), std::string::npos);
  EXPECT_EQ(r.wyjscie.find("Powrót"), std::string::npos);
}

// A file of another table is no car file: an error naming it, not "0 samochodów".
TEST_F(PoleceniaSamochodow, PlikInnejTabeliToBlad) {
  tQpdGenericLIst trasy;
  trasy.Add(std::make_unique<TStalaTrasa>());
  const std::string plikTras = (folder / "Stale trasy.dat").string();
  ASSERT_TRUE(trasy.SaveToFile(plikTras, false));
  const auto r = UruchomCli({"samochody", plikTras});
  EXPECT_EQ(r.kod, 1);
  EXPECT_NE(r.wyjscie.find(plikTras + " nie jest plikiem samochodów"), std::string::npos)
      << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("TStalaTrasa"), std::string::npos) << r.wyjscie;
}

TEST_F(PoleceniaSamochodow, KosztyISamochody) {
  auto r = UruchomCli({"koszty", plik, "--samochod", "KR 12345"});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("1\tPaliwo\t15-03-2003\t100,00 zł"), std::string::npos) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("\t\t\t150,50 zł\t\t\t\n"), std::string::npos) << r.wyjscie;

  r = UruchomCli({"samochody", plik});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("\n1\tKR 12345 / Skoda\tFirma Łukasz\t- / -\t-\t1200 / -\t- / -"),
            std::string::npos)
      << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("wyświetlonych samochodów: 1 w bazie 1"), std::string::npos);
}

// Without a file the commands read the program's own data file, as the windows do.
TEST_F(PoleceniaSamochodow, BezPlikuCzytajaDaneProgramu) {
  const std::filesystem::path dane =
      DoSystemuPlikow(ResolveTableFile(tts_Samochody, cp("Samochody.dat"), false));
  std::filesystem::create_directories(dane.parent_path());
  std::filesystem::copy_file(plik, dane);
  auto r = UruchomCli({"samochody"});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("\n1\tKR 12345 / Skoda"), std::string::npos) << r.wyjscie;
  r = UruchomCli({"przejazdy", "--samochod", "KR 12345"});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("\n1\tWyjazd"), std::string::npos) << r.wyjscie;
}

TEST_F(PoleceniaSamochodow, BledyNaStderr) {
  const struct {
    std::vector<std::string> argumenty;
    const char* fragment;
  } przypadki[] = {
      {{"przejazdy", plik, "--samochod", "XX 1"}, "Nie ma samochodu"},
      {{"koszty", plik, "--samochod", "KR 12345", "--okres", "202413"}, "Niepoprawny okres"},
      {{"przejazdy", plik, "--samochod", "KR 12345", "--okres", "1990"}, "Niepoprawny okres"},
      {{"przejazdy", (folder / "brak.dat").string(), "--samochod", "KR 12345"}, "brak.dat"},
  };
  for (const auto& p : przypadki) {
    const auto r = UruchomCli(p.argumenty);
    EXPECT_EQ(r.kod, 1) << r.wyjscie;
    EXPECT_NE(r.wyjscie.find(p.fragment), std::string::npos) << r.wyjscie;
  }
  EXPECT_EQ(UruchomCli({"przejazdy", plik}).kod, 2);
}

TEST_F(PoleceniaSamochodow, PodatkiWierszNaSamochodBezProfiluMyslniki) {
  auto r = UruchomCli({"podatki", plik, "--rok", "2003"});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_EQ(r.wyjscie,
            "numer rej\tkoszty brutto\tnetto\tVAT\tVAT odliczony\tVAT do kosztów\tkoszty "
            "eksploatacji w kosztach podatkowych\todpisy amortyzacyjne\todpisy w kosztach\tkoszt "
            "miesięczny\tkoszt za 1 km\n"
            "KR 12345\t150,50 zł\t150,50 zł\t0,00 zł\t-\t-\t-\t-\t-\t-\t-\n");
  EXPECT_EQ(UruchomCli({"podatki", plik, "--rok", "03"}).kod, 1);
  EXPECT_EQ(UruchomCli({"podatki", plik}).kod, 2);
}

}  // namespace
}  // namespace drogowid
