#include "program/ui/WydrukBezOkien.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "support/UruchomCli.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/Kilometrowka.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

using Wynik = test::WynikCli;

std::string SciezkaProgramu() {
  const char* zmienna = std::getenv("DROGOWID_PROGRAM");
  return zmienna ? zmienna : DROGOWID_PROGRAM_PATH;
}

// The program as a script runs it: no display, no platform chosen.
Wynik Program(const std::string& argumenty) {
  return test::UruchomPolecenie(
      std::string("env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY '") + SciezkaProgramu() +
      "' " + argumenty + " 2>&1");
}

std::string Tekst(const std::filesystem::path& pdf) {
  return test::UruchomPolecenie("pdftotext -layout '" + pdf.string() + "' -").wyjscie;
}

// An employee's car of 1 600 cm³ with a 300 km lump sum and three February trips.
std::unique_ptr<TSamochod> PrywatnySamochod() {
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "KR 1600P";
  s->MInt[1] = 1600;
  s->MInt[8] = 300;
  s->MBool[kElementPrywatnegoPojazdu] = true;
  s->Uzytkownik.ImieNazwisko = cp("Józef Wiśniewski");
  s->Uzytkownik.Adres = "ul. Polna 7";
  s->Uzytkownik.Kod = "31-100";
  s->Uzytkownik.Miasto = cp("Kraków");
  for (const auto& [dzien, km] : {std::pair{3, 120}, {20, 150}, {25, 80}}) {
    auto t = std::make_unique<TStalaTrasa>();
    t->Str[1] = "trasa";
    t->Str[3] = cp("Kraków");
    t->Str[4] = "Katowice";
    t->Str[6] = cp("Dostawa do klienta ") + std::to_string(dzien);
    t->Int[1] = km;
    t->Date[1] = KodujDate(2025, 2, dzien) + KodujCzas(8, 0, 0);
    s->Przejazdy->Add(std::move(t));
  }
  return s;
}

class WydrukBezOkienTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils missing";
    RejestrujKlasySamochodow();
    u.OdpowiedzOK();
    u.OdpowiedzOK();
    OtworzDaneSamochodow();
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = "KR 4242X";
    s->MStr[2] = cp("Škoda Octavia");
    for (int i = 0; i < 300; ++i) {
      auto t = std::make_unique<TStalaTrasa>();
      t->Str[1] = cp("Wyjazd służbowy nr ") + std::to_string(i + 1);
      t->Str[3] = cp("Kraków");
      t->Str[4] = cp("Łódź");
      t->Int[1] = 270;
      t->Date[1] = KodujDate(2025, 1 + i % 12, 1 + i % 28) + KodujCzas(8, 0, 0);
      t->Date[2] = t->Date[1] + KodujCzas(4, 0, 0);
      s->Przejazdy->Add(std::move(t));
    }
    auto k = std::make_unique<TKosztSamochodu>();
    k->Str[1] = "Paliwo";
    k->Cur[1] = 2501234;
    k->Date[1] = KodujDate(2025, 3, 3);
    s->Koszty->Add(std::move(k));
    Qpd_dm_Samochod().ListaSamochodow.Add(std::move(s));
    Qpd_dm_Samochod().ListaSamochodow.Add(PrywatnySamochod());
    ASSERT_TRUE(SaveAll());
    ZamknijDaneSamochodow();
    ZwolnijDaneSamochodow();
  }

  test::FolderTestowy folder;
  test::SkryptowanaInterakcja u;
};

TEST_F(WydrukBezOkienTest, MiesiacPrzejazdowDoPdf) {
  const auto pdf = folder / "luty.pdf";
  const Wynik w = Program("--pdf '" + pdf.string() +
                          "' --wykaz przejazdy --samochod 'KR 4242X' --okres 202502");
  ASSERT_EQ(w.kod, 0) << w.wyjscie;
  const std::string t = Tekst(pdf);
  EXPECT_NE(t.find("Wykaz przejazdów"), std::string::npos);
  EXPECT_NE(t.find("luty 2025"), std::string::npos) << t.substr(0, 600);
  EXPECT_NE(t.find("Wyjazd służbowy nr 2 "), std::string::npos);
  EXPECT_NE(t.find("Wyjazd służbowy nr 26 "), std::string::npos);
  EXPECT_EQ(t.find("Wyjazd służbowy nr 1 "), std::string::npos);  // January
}

TEST_F(WydrukBezOkienTest, CalaBazaNaWieluStronachIRejestr) {
  const auto pdf = folder / "wszystkie.pdf";
  Wynik w = Program("--pdf '" + pdf.string() + "' --wykaz przejazdy --samochod 'kr 4242x'");
  ASSERT_EQ(w.kod, 0) << w.wyjscie;
  const std::string t = Tekst(pdf);
  for (int i : {1, 150, 300})
    EXPECT_NE(t.find("Wyjazd służbowy nr " + std::to_string(i) + " "), std::string::npos) << i;
  EXPECT_NE(t.find("\f"), std::string::npos);  // more than one page

  const auto rejestr = folder / "samochody.pdf";
  w = Program("--pdf '" + rejestr.string() + "' --wykaz samochody");
  ASSERT_EQ(w.kod, 0) << w.wyjscie;
  EXPECT_NE(Tekst(rejestr).find("KR 4242X"), std::string::npos);

  const auto koszty = folder / "koszty.pdf";
  w = Program("--pdf '" + koszty.string() + "' --wykaz koszty --samochod 'KR 4242X' --podatkowe");
  ASSERT_EQ(w.kod, 0) << w.wyjscie;
  EXPECT_NE(Tekst(koszty).find("Paliwo"), std::string::npos);
}

TEST_F(WydrukBezOkienTest, EwidencjaVatBezKompletnychDanychNieDrukujeNic) {
  const auto pdf = folder / "vat.pdf";
  Wynik w =
      Program("--pdf '" + pdf.string() + "' --wykaz vat --samochod 'KR 4242X' --okres 2025K1");
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.wyjscie.find("Ewidencja przebiegu pojazdu KR 4242X jest niepełna"), std::string::npos)
      << w.wyjscie;
  EXPECT_NE(w.wyjscie.find("nie podano dnia rozpoczęcia ewidencji"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  w = Program("--pdf '" + pdf.string() + "' --wykaz vat --samochod 'KR 4242X' --okres 2025K7");
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.wyjscie.find("Niepoprawny okres"), std::string::npos);
  EXPECT_EQ(Program("--pdf '" + pdf.string() + "' --wykaz vat --samochod 'KR 4242X'").kod, 2);
}

TEST_F(WydrukBezOkienTest, KilometrowkaMiesiacaZeZmianaStawkiIRyczaltem) {
  ASSERT_TRUE(ZapiszPlikAtomowo(ProgramFolder() + kPlikStawekKilometrowki,
                                "2025-02-15;samochod_powyzej_900;1,30\n"));
  const auto pdf = folder / "kilometrowka.pdf";
  Wynik w = Program("--pdf '" + pdf.string() +
                    "' --wykaz kilometrowka --samochod 'KR 1600P' --okres 202502");
  ASSERT_EQ(w.kod, 0) << w.wyjscie;
  const std::string t = Tekst(pdf);
  for (const char* tekst :
       {"niebędącego własnością pracodawcy", "Józef Wiśniewski", "ul. Polna 7, 31-100 Kraków",
        "KR 1600P", "1 600 cm3", "luty 2025", "Dostawa do klienta 3", "1,15 zł/km", "1,30 zł/km",
        "-65,00 zł", "Kwota do zwrotu: 372,00 zł"})  // 120 × 1,15 + 180 × 1,30
    EXPECT_NE(t.find(tekst), std::string::npos) << tekst << "\n" << t;

  w = Program("--pdf '" + pdf.string() +
              "' --wykaz kilometrowka --samochod 'KR 1600P' --okres 2025K1");
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.wyjscie.find("kilometrówkę drukuje się za miesiąc"), std::string::npos) << w.wyjscie;

  const auto firmowy = folder / "firmowy.pdf";
  w = Program("--pdf '" + firmowy.string() +
              "' --wykaz kilometrowka --samochod 'KR 4242X' --okres 202502");
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.wyjscie.find("nie jest oznaczony jako prywatny pojazd pracownika"), std::string::npos)
      << w.wyjscie;
  EXPECT_NE(w.wyjscie.find("brak imienia i nazwiska użytkownika"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(firmowy));
  EXPECT_EQ(
      Program("--pdf '" + firmowy.string() + "' --wykaz kilometrowka --samochod 'KR 1600P'").kod,
      2);
}

TEST_F(WydrukBezOkienTest, BledyKonczaSieKodem1ZKomunikatem) {
  const std::string pdf = "'" + (folder / "x.pdf").string() + "'";
  struct Przypadek {
    std::string argumenty;
    int kod;
    const char* komunikat;
  };
  const Przypadek przypadki[] = {
      {"--pdf " + pdf + " --wykaz przejazdy --samochod 'XX 000'", 1, "Nie ma samochodu"},
      {"--pdf " + pdf + " --wykaz przejazdy --samochod 'KR 4242X' --okres 202513", 1,
       "Niepoprawny okres"},
      {"--pdf /nie/ma/takiego/folderu/x.pdf --wykaz samochody", 1, "Nie można zapisać"},
      {"--pdf " + pdf + " --wykaz przejazdy", 2, "użycie"},
      {"--pdf " + pdf + " --harmonogram kredytu --samochod 'KR 4242X'", 1, "nie ma zapisanego"},
  };
  for (const auto& p : przypadki) {
    const Wynik w = Program(p.argumenty);
    EXPECT_EQ(w.kod, p.kod) << p.argumenty << "\n" << w.wyjscie;
    EXPECT_NE(w.wyjscie.find(p.komunikat), std::string::npos) << w.wyjscie;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "x.pdf"));
}

}  // namespace
}  // namespace drogowid
