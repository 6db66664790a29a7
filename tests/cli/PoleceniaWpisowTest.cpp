#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "store/QpdList.h"
#include "support/Srodowisko.h"
#include "support/UruchomCli.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/EwidencjaVat.h"
#include "vehicles/ImportWpisow.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

using test::UruchomCli;

class PoleceniaWpisow : public testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasySamochodow();
    tQpdList lista;
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = "KR 12345";
    auto k = std::make_unique<TKosztSamochodu>();
    k->Str[1] = "Paliwo";
    k->Cur[1] = 2000000;
    k->Date[1] = KodujDate(2024, 3, 1);
    s->Koszty->Add(std::move(k));
    lista.Add(std::move(s));
    ASSERT_TRUE(lista.SaveToFile(plik, false));
  }

  // The car as the file holds it now.
  struct Odczyt {
    tQpdList lista;
    TSamochod* s = nullptr;
  };
  std::unique_ptr<Odczyt> Wczytaj() {
    auto o = std::make_unique<Odczyt>();
    EXPECT_TRUE(o->lista.LoadFromFile(plik, false));
    o->s = ZnajdzSamochod(o->lista, "KR 12345");
    return o;
  }

  test::FolderTestowy folder;
  const std::string plik = (folder / "Samochody.dat").string();
};

TEST_F(PoleceniaWpisow, PrzejazdIKosztZapisane) {
  auto r = UruchomCli({"przejazd",   plik,
                       "--samochod", "kr 12345",
                       "--od",       "2024-05-06 08:15",
                       "--do",       "2024-05-06 09:40",
                       "--km",       "85",
                       "--skad",     "Kraków",
                       "--dokad",    "Tarnów",
                       "--cel",      "spotkanie z klientem",
                       "--kierowca", "Jan Łęcki",
                       "--koszt",    "12,50",
                       "--prywatny"});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("Zapisano przejazd: Kraków - Tarnów"), std::string::npos);
  r = UruchomCli({"koszt", plik, "--samochod", "KR 12345", "--data", "2024-05-07", "--kwota",
                  "123,00", "--netto", "100", "--vat", "23", "--nazwa", "Myjnia"});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;

  auto o = Wczytaj();
  ASSERT_EQ(o->s->Przejazdy->N(), 1);
  const auto& t = static_cast<TStalaTrasa&>(*o->s->Przejazdy->Get(0));
  EXPECT_EQ(t.Str[1], cp("Kraków - Tarnów"));
  EXPECT_EQ(t.Str[5], "spotkanie z klientem");
  EXPECT_EQ(t.Str[kElementKierowcy], cp("Jan Łęcki"));
  EXPECT_EQ(t.Int[1], 85);
  EXPECT_EQ(t.Cur[1], 125000);
  EXPECT_TRUE(t.Bool[1]);
  EXPECT_DOUBLE_EQ(t.Date[1], KodujDate(2024, 5, 6) + KodujCzas(8, 15, 0));
  EXPECT_DOUBLE_EQ(t.Date[2], KodujDate(2024, 5, 6) + KodujCzas(9, 40, 0));
  ASSERT_EQ(o->s->Koszty->N(), 2);
  const auto& k = static_cast<TKosztSamochodu&>(*o->s->Koszty->Get(1));
  EXPECT_EQ(k.Cur[1], 1230000);
  EXPECT_EQ(k.Cur[kElementNetto], 1000000);
  EXPECT_EQ(k.Cur[kElementVat], 230000);
  EXPECT_DOUBLE_EQ(k.Date[1], KodujDate(2024, 5, 7));
}

TEST_F(PoleceniaWpisow, OdmowyIKodyWyjscia) {
  const std::string przed = test::CzytajPlik(plik);
  test::ZapiszPlik(folder / "zly.dat", std::string(5, 'x'));
  struct Przypadek {
    std::vector<std::string> argumenty;
    int kod;
    const char* powod;
  };
  const std::vector<std::string> trasa = {"--od", "2024-05-06 08:15", "--km", "5",     "--skad",
                                          "A",    "--dokad",          "B",    "--cel", "C"};
  auto przejazd = [&](std::string p, std::vector<std::string> extra) {
    std::vector<std::string> a = {"przejazd", p, "--samochod", "KR 12345"};
    a.insert(a.end(), trasa.begin(), trasa.end());
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  const std::vector<Przypadek> przypadki = {
      {{"przejazd", plik, "--samochod", "XX 1", "--od", "2024-05-06 08:15", "--km", "5", "--skad",
        "A", "--dokad", "B", "--cel", "C"},
       1,
       "Nie ma samochodu"},
      {przejazd(plik, {"--do", "2024-05-06 07:00"}), 1, "przyjazd przed wyjazdem"},
      {przejazd(plik, {"--koszt", "1,23456"}), 1, "niepoprawna kwota"},
      {przejazd(plik, {"--koszt", "-5"}), 1, "kwota w polu \"koszt\" nie może być ujemna"},
      {przejazd(plik, {"--skad", std::string(100000, 'a')}), 1, "pole \"skad\" ma 100000 znaków"},
      {{"import-przejazdow", plik, "--samochod", "KR 12345", "/dev/zero"},
       1,
       "nie jest zwykłym plikiem"},
      {{"przejazd", plik, "--samochod", "KR 12345", "--od", "2024-13-06", "--km", "5", "--skad",
        "A", "--dokad", "B", "--cel", "C"},
       1,
       "niepoprawna data"},
      {{"przejazd", plik, "--samochod", "KR 12345", "--od", "2024-05-06", "--km", "0", "--skad",
        "A", "--dokad", "B", "--cel", "C"},
       1,
       "Musisz podać odległość!"},
      {{"przejazd", plik, "--samochod", "KR 12345"}, 1, "brak opcji --od"},
      {przejazd(plik, {"--nieznana"}), 1, "nieznana opcja"},
      {{"koszt", plik, "--samochod", "KR 12345", "--data", "2024-05-07", "--kwota", "0,99",
        "--nazwa", "X"},
       1,
       "Musisz podać kwotę!"},
      // A cost's day has no hour: the hint quotes none.
      {{"koszt", plik, "--samochod", "KR 12345", "--data", "2024-02-30", "--kwota", "5", "--nazwa",
        "X"},
       1,
       "niepoprawna data \"2024-02-30\" w polu \"data\" (RRRR-MM-DD lub DD.MM.RRRR)"},
      {{"koszt", plik, "--samochod", "KR 12345", "--data", "2024-05-07", "--kwota", "123",
        "--netto", "100", "--vat", "20", "--nazwa", "X"},
       1,
       "nie dają kwoty"},
      {przejazd((folder / "brak.dat").string(), {}), 2, "Nie ma pliku"},
      {przejazd((folder / "zly.dat").string(), {}), 2, "Nie mogę odczytać"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.powod);
    const auto r = UruchomCli(p.argumenty);
    EXPECT_EQ(r.kod, p.kod) << r.wyjscie;
    EXPECT_NE(r.wyjscie.find(p.powod), std::string::npos) << r.wyjscie;
  }
  EXPECT_EQ(test::CzytajPlik(plik), przed);
}

TEST_F(PoleceniaWpisow, ImportCsv) {
  // A fuel card's file in Windows-1250 with its own column names, "," and quotes.
  test::ZapiszPlik(folder / "karta.csv",
                   cp("Data transakcji,Produkt,Wartość,Uwagi\r\n"
                      "2024-03-01,Paliwo,200,\r\n"
                      "05.03.2024,\"Olej, 5W30\",\"89,90\",\"z \"\"serwisu\"\"\"\r\n"
                      "\r\n"
                      "2024-03-09,Płyn,\"12,5\",\r\n"));
  auto r =
      UruchomCli({"import-kosztow", plik, "--samochod", "KR 12345", (folder / "karta.csv").string(),
                  "--kolumny", "data=Data transakcji,nazwa=Produkt,kwota=Wartość,komentarz=Uwagi"});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("Dodano kosztów: 2, pominięto takich samych jak już zapisane: 1"),
            std::string::npos)
      << r.wyjscie;
  auto o = Wczytaj();
  ASSERT_EQ(o->s->Koszty->N(), 3);
  const auto& k = static_cast<TKosztSamochodu&>(*o->s->Koszty->Get(1));
  EXPECT_EQ(k.Str[1], "Olej, 5W30");
  EXPECT_EQ(k.Str[2], "z \"serwisu\"");
  EXPECT_EQ(k.Cur[1], 899000);
  EXPECT_EQ(static_cast<TKosztSamochodu&>(*o->s->Koszty->Get(2)).Str[1], cp("Płyn"));

  // A logger's trips in UTF-8 with ";": the third row is bad, so nothing is added.
  test::ZapiszPlik(folder / "gps.csv",
                   "\xEF\xBB\xBFOd;Do;KM;Skąd;Dokąd;Cel\n"
                   "2024-04-02 07:30;2024-04-02 08:00;30;Kraków;Wieliczka;serwis\n"
                   "2024-04-03 07:30;;12;Wieliczka;Kraków;powrót\n"
                   "2024-04-04 25:00;;12;Kraków;Bochnia;dostawa\n");
  r = UruchomCli(
      {"import-przejazdow", plik, "--samochod", "KR 12345", (folder / "gps.csv").string()});
  EXPECT_EQ(r.kod, 1) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("wiersz 4: niepoprawna data"), std::string::npos) << r.wyjscie;
  EXPECT_EQ(Wczytaj()->s->Przejazdy->N(), 0);

  test::ZapiszPlik(folder / "gps.csv",
                   "Od;Do;KM;Skąd;Dokąd;Cel\n"
                   "2024-04-02 07:30;2024-04-02 08:00;30;Kraków;Wieliczka;serwis\n"
                   "2024-04-03 07:30;;12;Wieliczka;Kraków;powrót\n");
  r = UruchomCli(
      {"import-przejazdow", plik, "--samochod", "KR 12345", (folder / "gps.csv").string()});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  // The same file again adds nothing.
  r = UruchomCli(
      {"import-przejazdow", plik, "--samochod", "KR 12345", (folder / "gps.csv").string()});
  EXPECT_NE(r.wyjscie.find("Dodano przejazdów: 0, pominięto takich samych jak już zapisane: 2"),
            std::string::npos)
      << r.wyjscie;
  o = Wczytaj();
  ASSERT_EQ(o->s->Przejazdy->N(), 2);
  EXPECT_EQ(static_cast<TStalaTrasa&>(*o->s->Przejazdy->Get(0)).Str[4], "Wieliczka");
  EXPECT_EQ(static_cast<TStalaTrasa&>(*o->s->Przejazdy->Get(1)).Str[5], cp("powrót"));

  // A missing column is named.
  test::ZapiszPlik(folder / "bez.csv", "Od;KM;Skad\n2024-04-02;3;A\n");
  r = UruchomCli(
      {"import-przejazdow", plik, "--samochod", "KR 12345", (folder / "bez.csv").string()});
  EXPECT_EQ(r.kod, 1);
  EXPECT_NE(r.wyjscie.find("wiersz 1: brak kolumny \"dokad\""), std::string::npos) << r.wyjscie;
}

// A fuel card's statement for two cars: each row to its car, never to the one chosen.
TEST_F(PoleceniaWpisow, WyciagDlaDwochSamochodow) {
  tQpdList lista;
  for (const char* numer : {"WX 1000A", "WX 2000B"}) {
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = numer;
    lista.Add(std::move(s));
  }
  const std::string dane = (folder / "Dwa.dat").string();
  ASSERT_TRUE(lista.SaveToFile(dane, false));
  test::ZapiszPlik(folder / "wyciag.csv",
                   cp("Data transakcji;Nr rejestracyjny;Produkt;Wartość netto;VAT;Wartość brutto\n"
                      "2024-05-02;WX 1000A;ON;214,02;49,23;263,25\n"
                      "2024-05-02;wx-2000b;Pb95;209,67;48,22;257,89 zł\n"
                      "2024-05-03;WX1000A;Myjnia;40,65;9,35;50,00\n"
                      "2024-05-04;WZ 9999;AdBlue;10,00;2,30;12,30\n"
                      "2024-05-05;WX 2000B;Wymiana oleju;1.003,66;230,84;1.234,50\n"));
  const std::string csv = (folder / "wyciag.csv").string();
  auto koszty = [&](const char* numer) {
    tQpdList l;
    EXPECT_TRUE(l.LoadFromFile(dane, false));
    std::vector<int64_t> kwoty;
    for (int i = 0; i < ZnajdzSamochod(l, numer)->Koszty->N(); ++i)
      kwoty.push_back(
          static_cast<TKosztSamochodu*>(ZnajdzSamochod(l, numer)->Koszty->Get(i))->Cur[1]);
    return kwoty;
  };

  auto r = UruchomCli({"import-kosztow", dane, "--samochod", "WX 1000A", csv});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("Dodano kosztów: 2,"), std::string::npos) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("Nie dodano wierszy innych samochodów lub bez samochodu: 3"),
            std::string::npos)
      << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("wiersz 3 (wx-2000b): Pb95"), std::string::npos) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("257,89"), std::string::npos) << r.wyjscie;
  EXPECT_EQ(koszty("WX 1000A"), (std::vector<int64_t>{2632500, 500000}));
  EXPECT_TRUE(koszty("WX 2000B").empty());

  r = UruchomCli({"import-kosztow", dane, csv});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("Dodano kosztów: 2, pominięto takich samych jak już zapisane: 2"),
            std::string::npos)
      << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("WX 2000B: dodano 2"), std::string::npos) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("wiersz 5 (WZ 9999)"), std::string::npos) << r.wyjscie;
  EXPECT_EQ(koszty("WX 1000A"), (std::vector<int64_t>{2632500, 500000}));
  EXPECT_EQ(koszty("WX 2000B"), (std::vector<int64_t>{2578900, 12345000}));

  // A logger's trips: a type column of 1/0 is not guessed.
  test::ZapiszPlik(folder / "gps.csv",
                   "Data rozpoczęcia;Godzina rozpoczęcia;Dystans [km];Skąd;Dokąd;Typ;Pojazd\n"
                   "2024-05-06;07:45;24,6;Kraków;Wieliczka;1;WX 1000A\n");
  const std::string gps = (folder / "gps.csv").string();
  r = UruchomCli({"import-przejazdow", dane, gps});
  EXPECT_EQ(r.kod, 1) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("przypisz ją polu \"prywatny\" (prywatny=Typ"), std::string::npos)
      << r.wyjscie;
  r = UruchomCli({"import-przejazdow", dane, gps, "--kolumny", "prywatny=Typ"});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("wiersz 2: 24,6 km zaokrąglono do 25 km"), std::string::npos)
      << r.wyjscie;

  r = UruchomCli({"import-kosztow", "--help"});
  EXPECT_EQ(r.kod, 0);
  EXPECT_NE(r.wyjscie.find("pola: nazwa data kwota netto vat rodzaj"), std::string::npos)
      << r.wyjscie;
}

}  // namespace
}  // namespace drogowid
