#include "reports/OpcjeDruku.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "reports/OknaWydruku.h"
#include "reports/ZnacznikiRaportu.h"
#include "store/Foldery.h"
#include "store/PlikiIni.h"
#include "store/Ustawienia.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

using test::FolderTestowy;

class OpcjeDrukuTest : public ::testing::Test {
 protected:
  void SetUp() override { PrzywrocDomyslneOpcjeDruku(); }
  void TearDown() override { PrzywrocDomyslneOpcjeDruku(); }
  FolderTestowy folder;
};

TEST_F(OpcjeDrukuTest, ZapisBezOdczytuTylkoWLogu) {
  WriteSharedSettingInt("-Druki", "GornyMargines", 40);
  Opcje().marginesy.gora = 10;
  ZapiszOpcjeDruku();
  ZapiszOpcjeFaktur();
  EXPECT_EQ(ReadSharedSettingInt("-Druki", "GornyMargines", 0), 40);
  const std::string log = test::CzytajPlik(DoSystemuPlikow(PlikLoguProgramu()));
  EXPECT_NE(log.find("Opcje druku - proba zapisu bez odczytu."), std::string::npos);
  EXPECT_NE(log.find("Opcje faktur - proba zapisu bez odczytu."), std::string::npos);
}

TEST_F(OpcjeDrukuTest, PlikWygrywaZRejestremAKoloryZawszeCzarne) {
  WriteSetting("-Druki", "LewyMargines", "30");
  IniWriteText(SettingsFileName(), "-Druki", "LewyMargines", "35");
  WriteSetting("-Druki", "Dziurki Dziurkacza", "False");
  WriteSetting("-Druki", "TextFont.Name", "Liberation Serif");
  WriteSetting("-Druki", "TextFont.Size", "13");
  WriteSetting("-Druki", "OpisFontKursywa", "NIE");
  WriteSetting("-Druki", "TitleFont.Color", "255");
  WczytajOpcjeDruku();
  EXPECT_EQ(Opcje().marginesy.lewo, 35);
  EXPECT_EQ(Opcje().marginesy.gora, 25);
  EXPECT_FALSE(Opcje().dziurkiDziurkacza);
  EXPECT_EQ(CzcionkaNazwana(Czcionka::Text).kroj, "Liberation Serif");
  EXPECT_EQ(CzcionkaNazwana(Czcionka::Text).rozmiar, 13);
  EXPECT_FALSE(CzcionkaNazwana(Czcionka::Opis).kursywa);
  EXPECT_TRUE(CzcionkaNazwana(Czcionka::Title).pogrubiona);
}

TEST_F(OpcjeDrukuTest, ZapisPoOdczycieOddajeWszystkieKlucze) {
  WriteSharedSetting("-Druki", "Elixir", "7");
  WczytajOpcjeDruku();
  WczytajOpcjeFaktur();
  Opcje().marginesy.prawo = 20;
  Opcje().marginesyFaktury.gora = 30;
  ZapiszOpcjeDruku();
  ZapiszOpcjeFaktur();
  EXPECT_EQ(ReadSharedSettingInt("-Druki", "PrawyMargines", 0), 20);
  EXPECT_EQ(ReadSharedSettingInt("-Faktury", "2GornyMarginesFaktury", 0), 30);
  EXPECT_EQ(ReadSharedSetting("-Druki", "Elixir", ""), "7");  // a sibling's key kept
  EXPECT_EQ(ReadSharedSetting("-Druki", "Dziurki Dziurkacza", ""), "True");
  EXPECT_EQ(ReadSharedSetting("-Druki", "TitleFont.Color", ""), "0");
  EXPECT_FALSE(ReadSharedSetting("-Druki", "Zapisano", "").empty());
}

TEST(OknaWydrukuTest, PodpisyStron) {
  const PodpisyStron jedna = PodpiszStrony(1, 1);
  EXPECT_EQ(jedna.ta, "  strona 1 z 1  ");
  EXPECT_EQ(jedna.poprzednia, " ");
  EXPECT_EQ(jedna.nastepna, " ");
  const PodpisyStron trzecia = PodpiszStrony(3, 5);
  EXPECT_EQ(trzecia.poprzednia, "    2 < ");
  EXPECT_EQ(trzecia.ta, "  strona 3 z 5  ");
  EXPECT_EQ(trzecia.nastepna, " > 4    ");
}

TEST(OknaWydrukuTest, NowyPlikPdfNieNadpisujeStaregoBezPytania) {
  // The printout's name and the day; a name already taken gets the next number.
  std::set<std::string> zajete;
  const auto zajeta = [&](const std::string& n) { return zajete.contains(n); };
  const double dzien = KodujDate(2026, 12, 13);
  EXPECT_EQ(ProponowanaNazwaPdf(cp("Wykaz przejazdów"), dzien, zajeta),
            cp("Wykaz przejazdów 2026-12-13.pdf"));
  zajete = {cp("Wykaz przejazdów 2026-12-13.pdf"), cp("Wykaz przejazdów 2026-12-13 (2).pdf")};
  EXPECT_EQ(ProponowanaNazwaPdf(cp("Wykaz przejazdów"), dzien, zajeta),
            cp("Wykaz przejazdów 2026-12-13 (3).pdf"));
  EXPECT_EQ(ProponowanaNazwaPdf("Raport 1/2: a*b", dzien, zajeta),
            "Raport 1-2- a-b 2026-12-13.pdf");
  EXPECT_EQ(ProponowanaNazwaPdf("  ", dzien, zajeta), "wydruk 2026-12-13.pdf");

  // ".pdf" added to a name without it; an existing file is replaced only when confirmed.
  test::SkryptowanaInterakcja u;
  const auto istnieje = [](const std::string& p) { return p == "/d/stary.pdf"; };
  EXPECT_EQ(PlikPdfDoZapisu("/d.x/nowy", istnieje), "/d.x/nowy.pdf");
  EXPECT_TRUE(u.pokazaneKomunikaty.empty());
  u.OdpowiedzAnuluj();
  EXPECT_EQ(PlikPdfDoZapisu("/d/stary", istnieje), std::nullopt);
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 1u);
  u.OdpowiedzOK();
  EXPECT_EQ(PlikPdfDoZapisu("/d/stary.pdf", istnieje), "/d/stary.pdf");
}

TEST(OknaWydrukuTest, MozliwosciIPowiekszenie) {
  EXPECT_EQ(TekstMozliwosciDrukarki(true, 210, 297),
            cp("może drukować w kolorze,  papier 210x297 mm"));
  EXPECT_EQ(TekstMozliwosciDrukarki(false, 210, 297),
            cp("drukarka czarno-biała!,  papier 210x297 mm"));
  EXPECT_EQ(PozycjePowiekszenia().size(), 12u);
  EXPECT_EQ(PozycjePowiekszenia()[static_cast<size_t>(IndeksPowiekszenia100())], "100%");
  EXPECT_EQ(ProcentPowiekszenia(9), 200);
  EXPECT_EQ(ProcentPowiekszenia(-1), 0);
}

TEST(OknaWydrukuTest, PotwierdzenieDrukuZPodgladuZapamietaneNa50Dni) {
  EXPECT_EQ(KluczDrukuZPodgladu(45000.7), "900_drukzpodgladu");
  EXPECT_EQ(KluczDrukuZPodgladu(45049), "900_drukzpodgladu");
  EXPECT_EQ(KluczDrukuZPodgladu(45050), "901_drukzpodgladu");
  test::SkryptowanaInterakcja u;
  u.OdpowiedzOK();
  EXPECT_TRUE(PotwierdzDrukZPodgladu(45000));
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 1u);
  EXPECT_EQ(u.pokazaneKomunikaty[0].klucz, "900_drukzpodgladu");
  EXPECT_TRUE(u.pokazaneKomunikaty[0].widocznyNiePokazuj);
}

}  // namespace
}  // namespace drogowid
