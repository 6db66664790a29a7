#include "maintenance/Aktualizacja.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "store/Ustawienia.h"
#include "store/ZapisPliku.h"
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

// An update writes only the program's own files: never a table, settings, a log, a
// backup or a hidden file.
TEST_F(Aktualizacja, OnlyTheProgramsOwnFilesMayBeUpdated) {
  for (const char* n :
       {"Samochody.dat", "samochody.DAT", "Stałe trasy.dat", "HKEY_CURRENT_USER.reg", "qpd.ini",
        "Kopia drogowid.exe", ".drogowid.exe", "stawki_kilometrowki.csv", "raport.txt",
        "Ustawienia Drogowida.txt", "Mój zestaw danych.qpd", "a.qpd", "aa.rap", "wyjatki.nip",
        "zasady_podatkowe.csv", "kody_pocztowe.tsv", "Banki.TSV"})
    EXPECT_FALSE(PlikProgramuDoAktualizacji(cp(n))) << n;
  for (const char* n : {"drogowid.exe", "pomoc.hlp", "nowosci.txt"})
    EXPECT_TRUE(PlikProgramuDoAktualizacji(n)) << n;
  Lista(
      "[Informacja]\r\nInformacja=x\r\n[drogowid]\r\n"
      "Samochody.dat=1 kB;Auta;pliki/s.dat\r\n"
      "drogowid.exe=1 kB;Program;pliki/d.exe\r\n");
  const auto l = CzytajListeAktualizacji(lista, "drogowid");
  ASSERT_EQ(l.pliki.size(), 1u);
  EXPECT_EQ(l.pliki[0].nazwa, "drogowid.exe");
  EXPECT_THROW(
      PobieranyPlik(ZSystemuPlikow(folder.Sciezka()), {"Samochody.dat", "", "", "", ""}, 1),
      Wyjatek);
}

// A download goes to a temporary file as it arrives; past its bound it is refused and the
// target stays as it was, with nothing left beside it.
TEST_F(Aktualizacja, ADownloadPastItsBoundIsRefusedAndWritesNothing) {
  const std::string f = ZSystemuPlikow(folder.Sciezka());
  ZapiszPlik(folder / "pomoc.hlp", "stara pomoc");
  {
    PobieranyPlik p(f, {"pomoc.hlp", "", "", "", ""}, 10);
    p.Dopisz("0123456789", 10);
    EXPECT_THROW(p.Dopisz("x", 1), Wyjatek);
  }
  EXPECT_EQ(LimitPobierania(10), 10);
  WriteSetting("Automatyczna aktualizacja", cp("Największy plik (MB)"), "2");
  EXPECT_EQ(LimitPobierania(-1), 2000000);
  {
    PobieranyPlik p(f, {"pomoc.hlp", "", "", "", ""}, -1);
    const std::string mb(1000000, 'x');
    p.Dopisz(mb.data(), mb.size());
    p.Dopisz(mb.data(), mb.size());
    EXPECT_THROW(p.Dopisz("x", 1), Wyjatek);
  }
  EXPECT_EQ(CzytajPlik(folder / "pomoc.hlp"), "stara pomoc");
  for (const auto& w : fs::directory_iterator(folder.Sciezka()))
    EXPECT_FALSE(JestPlikiemTymczasowym(w.path().filename().string())) << w.path();
}

// With a public key set, the list must carry its Ed25519 signature; without one the check
// is off.
TEST_F(Aktualizacja, AListFailingItsSignatureIsRefused) {
  ASSERT_GE(sodium_init(), 0);
  unsigned char pub[crypto_sign_PUBLICKEYBYTES], sec[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(pub, sec);
  const std::string tresc = "[Informacja]\r\nInformacja=lista\r\n";
  std::string podpis(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(podpis.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(tresc.data()), tresc.size(), sec);
  const auto hex = [](const std::string& b) {
    std::string h(b.size() * 2 + 1, '\0');
    sodium_bin2hex(h.data(), h.size(), reinterpret_cast<const unsigned char*>(b.data()), b.size());
    h.pop_back();
    return h;
  };

  EXPECT_NO_THROW(SprawdzPodpisListy(tresc, ""));  // no key: off
  WriteSetting("Automatyczna aktualizacja", "Klucz publiczny",
               hex(std::string(reinterpret_cast<char*>(pub), sizeof pub)));
  EXPECT_NO_THROW(SprawdzPodpisListy(tresc, podpis));
  EXPECT_NO_THROW(SprawdzPodpisListy(tresc, hex(podpis) + "\n"));
  EXPECT_THROW(SprawdzPodpisListy(tresc + "x", podpis), Wyjatek);
  EXPECT_THROW(SprawdzPodpisListy(tresc, ""), Wyjatek);
  EXPECT_THROW(SprawdzPodpisListy(tresc, std::string(crypto_sign_BYTES, 'a')), Wyjatek);
  EXPECT_NE(SzczegolyBezpieczenstwa().find(cp("chroni tylko przed jego uszkodzeniem")),
            std::string::npos);
}

// The setting bounds every download, whatever length the server announces.
TEST_F(Aktualizacja, TheSettingBoundsADownloadAnnouncedLarger) {
  const std::string f = ZSystemuPlikow(folder.Sciezka());
  EXPECT_EQ(LimitPobierania(21474836480LL), 200000000);
  EXPECT_EQ(LimitPobierania(-1), 200000000);
  EXPECT_THROW(PobieranyPlik(f, {"pomoc.hlp", "", "", "", ""}, 21474836480LL), Wyjatek);
  WriteSetting("Automatyczna aktualizacja", cp("Największy plik (MB)"), "1");
  PobieranyPlik p(f, {"pomoc.hlp", "", "", "", ""}, 1000000);
  const std::string mb(1000000, 'x');
  p.Dopisz(mb.data(), mb.size());
  EXPECT_THROW(p.Dopisz("x", 1), Wyjatek);
}

// With a public key set, every file of the list needs its SHA-256, and the list its date,
// never older than the list installed from last.
TEST_F(Aktualizacja, ASignedListNeedsChecksumsAndADateNotOlderThanTheLast) {
  const struct {
    const char* tekst;
    double data;
  } daty[] = {
      {"12 maja 2024", KodujDate(2024, 5, 12)},
      {"2024-05-12", KodujDate(2024, 5, 12)},
      {"12.05.2024", KodujDate(2024, 5, 12)},
      {"3 października 2025", KodujDate(2025, 10, 3)},
      {"brak", 0},
      {"31 lutego 2024", 0},
  };
  for (const auto& d : daty) EXPECT_EQ(DataListyAktualizacji(cp(d.tekst)), d.data) << d.tekst;

  const std::string bezSumy = "pomoc.hlp=1 kB;Pomoc;pliki/p.hlp\r\n";
  const std::string zSuma = "drogowid.exe=1 kB;Program;pliki/d.exe;" + kSha + "\r\n";
  auto lista = [&](const char* data) {
    Lista(std::string("[Informacja]\r\nInformacja=x\r\n[drogowid]\r\n<info>=") + data + "\r\n" +
          bezSumy + zSuma);
    return CzytajListeAktualizacji(this->lista, "drogowid");
  };
  EXPECT_EQ(lista("12 maja 2024").pliki.size(), 2u);  // no key: as before
  EXPECT_NO_THROW(SprawdzDateListy(lista("brak"), "drogowid"));

  WriteSetting("Automatyczna aktualizacja", "Klucz publiczny", std::string(64, 'a'));
  const auto l = lista("12 maja 2024");
  ASSERT_EQ(l.pliki.size(), 1u);
  EXPECT_EQ(l.pliki[0].nazwa, "drogowid.exe");
  EXPECT_THROW(SprawdzPobrany({"pomoc.hlp", "", "", "", ""}, "bajty", 5), Wyjatek);
  EXPECT_THROW(SprawdzDateListy(lista("brak"), "drogowid"), Wyjatek);
  EXPECT_NO_THROW(SprawdzDateListy(l, "drogowid"));
  ZapiszDateListy(l, "drogowid");
  EXPECT_NO_THROW(SprawdzDateListy(l, "drogowid"));  // the same list again
  EXPECT_THROW(SprawdzDateListy(lista("11 maja 2024"), "drogowid"), Wyjatek);
  EXPECT_NO_THROW(SprawdzDateListy(lista("2024-06-01"), "drogowid"));
}

}  // namespace
}  // namespace drogowid
