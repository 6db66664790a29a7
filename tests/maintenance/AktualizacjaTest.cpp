#include "maintenance/Aktualizacja.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;
using test::CzytajPlik;
using test::FolderTestowy;
using test::ZapiszPlik;

const std::string kSha = Sha256("nowy program");

class Aktualizacja : public ::testing::Test {
 protected:
  FolderTestowy folder;
  test::ZegarTestowy zegar{KodujDate(2024, 5, 3) + 0.5};
  std::string lista = ZSystemuPlikow(folder / "a.qpd");

  void Lista(const std::string& utf8) { ZapiszPlik(DoSystemuPlikow(lista), cp(utf8)); }
};

TEST_F(Aktualizacja, ListOffersOnlyCompleteLinesWithBareNames) {
  Lista(
      "[Informacja]\r\nInformacja=Nowa   wersja  programu.  Zapraszamy\r\n"
      "[-serwery]\r\nWarszawa=mirror.example.pl\r\nBerlin=mirror.example.de\r\n"
      "[Drogowid]\r\n<info>=12 maja 2024\r\n"
      "drogowid.exe=2,1 MB;Nowa wersja;/pliki/drogowid.exe;" +
      kSha +
      "\r\n"
      "pomoc.hlp=200 kB;Pomoc;pliki/pomoc.hlp\r\n"
      "pusty.dat=1 kB;;pliki/pusty.dat\r\n"
      "../evil.exe=1 kB;Zly;pliki/evil.exe\r\n"
      "sub/x.dat=1 kB;Zly;pliki/x.dat\r\n"
      "zlysha.dat=1 kB;Opis;pliki/x.dat;1234\r\n"
      "[Inny]\r\ninny.exe=1;2;3\r\n");
  const auto l = CzytajListeAktualizacji(lista, "drogowid");
  EXPECT_EQ(l.informacja, cp("Nowa\r\nwersja\r\nprogramu.\r\nZapraszamy"));
  EXPECT_EQ(l.dataListy, "12 maja 2024");
  ASSERT_EQ(l.serwery.size(), 1u);  // a mirror without ".pl" is not offered
  EXPECT_EQ(l.serwery[0].second, "mirror.example.pl");
  ASSERT_EQ(l.pliki.size(), 2u);
  EXPECT_EQ(l.pliki[0].nazwa, "drogowid.exe");
  EXPECT_EQ(l.pliki[0].uwaga, "2,1 MB");
  EXPECT_EQ(l.pliki[0].sciezka, "/pliki/drogowid.exe");
  EXPECT_EQ(l.pliki[0].sha256, kSha);
  EXPECT_EQ(l.pliki[1].nazwa, "pomoc.hlp");
  EXPECT_EQ(l.pliki[1].sha256, "");

  // The servers: the fixed entry first, the host taken back from its "<z>" part.
  const auto wpisy = WpisySerwerow(l);
  ASSERT_EQ(wpisy.size(), 2u);
  EXPECT_EQ(HostZWpisu(wpisy[0]), "");
  EXPECT_EQ(HostZWpisu(wpisy[1]), "mirror.example.pl");
  EXPECT_EQ(AdresPliku(HostZWpisu(wpisy[1]), "pliki/a.exe"),
            "http://mirror.example.pl/pliki/a.exe");
  EXPECT_EQ(AdresPliku(HostZWpisu(wpisy[0]), "pliki/a.exe"), SerwerAktualizacji() + "/pliki/a.exe");
  EXPECT_EQ(AdresPliku("mirror.example.de", "/a"), SerwerAktualizacji() + "/a");
  EXPECT_TRUE(AdresListy().starts_with("https://"));

  // A missing product section.
  EXPECT_FALSE(CzytajListeAktualizacji(lista, "Kalkulator").sekcjaProduktu);
}

TEST_F(Aktualizacja, StateMarkComparesTheRemoteDayWithTheLastUpdate) {
  const double ostatnia = KodujDate(2024, 5, 1);
  EXPECT_TRUE(ZnacznikStanu(ostatnia + 0.4, ostatnia).starts_with(cp("(już było ściągnięte)<br>")));
  EXPECT_TRUE(ZnacznikStanu(ostatnia + 1.2, ostatnia).starts_with("<b><u>NOWE!</u></b><br>"));
  EXPECT_EQ(ZnacznikStanu(0, ostatnia), "");
  EXPECT_EQ(TekstPozycji("X", {"a.exe", "1 MB", "Opis", "p", ""}),
            "X<br><b>a.exe</b> (1 MB)<br>Opis");

  EXPECT_EQ(TekstOstatniejAktualizacji("Drogowid"),
            cp("<b>Jeszcze nigdy nie aktualizowałeś programu.</b> Zrób to teraz."));
  ZapiszOstatniaAktualizacje("Drogowid", ostatnia);
  EXPECT_EQ(OstatniaAktualizacja("Drogowid"), ostatnia);
  EXPECT_EQ(TekstOstatniejAktualizacji("Drogowid"),
            cp("Ostatni raz <b>aktualizowałeś program </b> - 1 maja 2024 (środa), czyli <b>") +
                DataWzgledna(ostatnia) + ".</b>");
}

TEST_F(Aktualizacja, ADownloadReachesItsNameOnlyWholeAndWithItsChecksum) {
  const PlikAktualizacji exe{"drogowid.exe", "", "", "", kSha};
  EXPECT_NO_THROW(SprawdzPobrany(exe, "nowy program", 12));
  try {
    SprawdzPobrany(exe, "nowy prog", 12);
    FAIL();
  } catch (const Wyjatek& e) {
    EXPECT_TRUE(e.Komunikat().starts_with(cp("Pobrano plik mniejszy niż oczekiwano.")));
  }
  try {
    SprawdzPobrany(exe, "inny program", 12);
    FAIL();
  } catch (const Wyjatek& e) {
    EXPECT_NE(e.Komunikat().find("SHA-256"), std::string::npos);
  }
  EXPECT_THROW(SprawdzPobrany(exe, "", -1), Wyjatek);
  EXPECT_NO_THROW(SprawdzPobrany({"a.hlp", "", "", "", ""}, "cokolwiek", -1));

  // An existing file is first copied to "Kopia " + its name.
  const std::string f = ZSystemuPlikow(folder.Sciezka());
  ZapiszPlik(folder / "drogowid.exe", "stary program");
  const std::string tekst = ZainstalujPobrany(f, exe, "nowy program");
  EXPECT_EQ(CzytajPlik(folder / "drogowid.exe"), "nowy program");
  EXPECT_EQ(CzytajPlik(folder / "Kopia drogowid.exe"), "stary program");
  EXPECT_NE(tekst.find(cp("W razie błędu masz na dysku kopię zapasową w pliku ") + f +
                       "/Kopia drogowid.exe"),
            std::string::npos);
}

TEST_F(Aktualizacja, AnExecutableInTraditionalModeIsLeftPendingWithItsChecksum) {
  const std::string f = ProgramFolder();
  const PlikAktualizacji exe{"drogowid.exe", "", "", "", kSha};
  EXPECT_TRUE(JestWykonywalny("Drogowid.EXE"));
  EXPECT_FALSE(JestWykonywalny("pomoc.hlp"));
  ZainstalujPobrany(f, exe, "nowy program");
  ZapiszOczekujacy(f, exe);
  auto oczekujace = OczekujacePliki();
  ASSERT_EQ(oczekujace.size(), 1u);
  EXPECT_EQ(oczekujace[0].polecenie, f + "drogowid.exe -o " + f);
  EXPECT_TRUE(oczekujace[0].polecenie.ends_with(" -o " + f));
  EXPECT_TRUE(MoznaUruchomic(f + "drogowid.exe", oczekujace[0].sha256));
  // Changed on disk since, or never given a checksum: never started.
  ZapiszPlik(DoSystemuPlikow(f + "drogowid.exe"), "podmieniony");
  EXPECT_FALSE(MoznaUruchomic(f + "drogowid.exe", oczekujace[0].sha256));
  EXPECT_FALSE(MoznaUruchomic(f + "drogowid.exe", ""));
  UsunOczekujacy("drogowid.exe");
  EXPECT_TRUE(OczekujacePliki().empty());
}

}  // namespace
}  // namespace drogowid
