#include "startup/Start.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/Kodowanie.h"
#include "startup/StartAplikacji.h"
#include "startup/StartBlokada.h"
#include "startup/StartSkroty.h"
#include "store/Foldery.h"
#include "store/TozsamoscProcesu.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

using test::SkryptowanaInterakcja;

TEST(KrokiStartu, RunInStageOrderThenInOrderAdded) {
  WyczyscKrokiStartu();
  std::string slad;
  DodajKrokStartu(EtapStartu::DaneSamochodow, "samochody", [&] { slad += "7"; });
  DodajKrokStartu(EtapStartu::Magazyn, "magazyn", [&] { slad += "1"; });
  DodajKrokStartu(EtapStartu::ModulyPakietu, "kontrahenci", [&] { slad += "6a"; });
  DodajKrokStartu(EtapStartu::ModulyPakietu, "dziennik", [&] { slad += "6b"; });
  DodajKrokStartu(EtapStartu::UstawieniaAplikacji, "koniec", [] { throw KoniecProgramu{3}; });
  try {
    UruchomStart();
    FAIL();
  } catch (const KoniecProgramu& k) {
    EXPECT_EQ(k.kod, 3);
  }
  EXPECT_EQ(slad, "1");  // stopped by the set-up
  WyczyscKrokiStartu();
}

TEST(Przelaczniki, FirstPresentOpensItsWindowAndEnds) {
  std::string otwarte;
  int pominiecia = 0;
  UstawHakPomijaniaPlikow([&] { ++pominiecia; });
  UstawOknoPrzelacznika("/about", [&] { otwarte += "about"; });
  UstawOknoPrzelacznika("/ustawienia", [&] { otwarte += "ustawienia"; });

  EXPECT_NO_THROW(ObsluzPrzelaczniki({"/pierwszyraz", "/kolorystandardowe"}));
  EXPECT_THROW(ObsluzPrzelaczniki({"/USTAWIENIA", "/About"}), KoniecProgramu);
  EXPECT_EQ(otwarte, "about");  // "/about" is tested before "/ustawienia"
  EXPECT_EQ(pominiecia, 1);
  EXPECT_THROW(ObsluzPrzelaczniki({"x/pierwszykrokx"}), KoniecProgramu);  // no window
  EXPECT_TRUE(MaPrzelacznik({"a", "/PierwszyRaz"}, "/pierwszyraz"));
  EXPECT_FALSE(MaPrzelacznik({}, "/about"));

  UstawHakPomijaniaPlikow({});
  UstawOknoPrzelacznika("/about", {});
  UstawOknoPrzelacznika("/ustawienia", {});
}

// A copy in a child process: it takes its mark, says so through the pipe and waits to be
// killed, as a copy that crashes or is killed never removes its mark.
pid_t KopiaWInnymProcesie(const std::filesystem::path& miejsce, const std::string& program) {
  int rura[2];
  if (::pipe(rura) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(rura[0]);
    BlokadaKopii kopia(miejsce, program);
    kopia.Zajmij();
    const char jest = 1;
    (void)!::write(rura[1], &jest, 1);
    for (;;) ::pause();
  }
  ::close(rura[1]);
  char odp = 0;
  (void)!::read(rura[0], &odp, 1);
  ::close(rura[0]);
  return pid;
}

void Zabij(pid_t pid) {
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

TEST(BlokadaKopii, OnlyACopyThatRunsCountsAndAKilledOnesMarkGoesSilently) {
  test::FolderTestowy folder;
  const auto miejsce = folder / "kopie";
  const pid_t inna = KopiaWInnymProcesie(miejsce, "/opt/drogowid");
  ASSERT_GT(inna, 0);
  BlokadaKopii ta(miejsce, "/opt/drogowid");
  EXPECT_EQ(ta.Sprawdz().uruchomione, 1);
  EXPECT_EQ(BlokadaKopii(miejsce, "/opt/inny").Sprawdz().uruchomione, 0);

  Zabij(inna);  // its mark stays behind
  EXPECT_EQ(ta.Sprawdz().uruchomione, 0);
  EXPECT_EQ(ta.Sprawdz().porzucone, 1);
  ta.Zajmij();  // removes the killed copy's mark and takes its own
  EXPECT_EQ(ta.Sprawdz().porzucone, 0);
  EXPECT_EQ(BlokadaKopii(miejsce, "/opt/drogowid").Sprawdz().uruchomione, 1);
  ta.Zwolnij();
  EXPECT_TRUE(std::filesystem::is_empty(miejsce));
}

TEST(BlokadaKopii, AMarkNamingAProcessThatIsGoneIsStaleEvenWhenItsLockIsHeld) {
  test::FolderTestowy folder;
  const auto miejsce = folder / "kopie";
  const TozsamoscProcesu ten = TenProces();
  TozsamoscProcesu poRestarcie = ten, innyStart = ten, innyHost = ten;
  poRestarcie.boot = "inny-rozruch";
  innyStart.start += 1;  // the pid was reused by another process
  innyHost.host = ten.host + "-inny";
  struct Przypadek {
    const char* opis;
    std::string tresc;
    bool zablokowany;
    bool zywy;
  } przypadki[] = {
      {"machine restarted", "/opt/drogowid\n" + poRestarcie.Tekst(), true, false},
      {"pid reused", "/opt/drogowid\n" + innyStart.Tekst(), true, false},
      {"this process", "/opt/drogowid\n" + ten.Tekst(), false, true},
      {"other host, lock held", "/opt/drogowid\n" + innyHost.Tekst(), true, true},
      {"other host, lock free", "/opt/drogowid\n" + innyHost.Tekst(), false, false},
      {"path only, lock held", "/opt/drogowid", true, true},
      {"path only, lock free", "/opt/drogowid", false, false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(BlokadaKopii::WpisZywy({miejsce / "x.lock", p.tresc, p.zablokowany}), p.zywy);
  }
  EXPECT_EQ(BlokadaKopii::ProgramWpisu(BlokadaKopii::TrescWpisu("/opt/a b")), "/opt/a b");
  EXPECT_EQ(TozsamoscProcesu::ZTekstu("host=h\npid=x\nboot=b\nstart=1\n"), std::nullopt);
}

TEST(Skroty, DesktopEntryNamesTheProgramWhateverItsPath) {
  for (const std::string program :
       {"/opt/drogowid/drogowid", "/home/a b/\"dziwny\" $x `y` 100%\\z/drogowid"}) {
    SCOPED_TRACE(program);
    EXPECT_EQ(CelSkrotu(TrescSkrotu("Drogowid", program)), program);
  }
  EXPECT_EQ(CelSkrotu("[Desktop Entry]\nExec=/usr/bin/prog --x\n"), "/usr/bin/prog");
  EXPECT_EQ(CelSkrotu("[Inne]\nExec=/usr/bin/prog\n"), std::nullopt);
  EXPECT_EQ(CelSkrotu("[Desktop Entry]\nName=x\n"), std::nullopt);
}

TEST(Skroty, AsksBeforeCreatingOrCorrecting) {
  test::FolderTestowy folder;
  SkryptowanaInterakcja uzytkownik;
  const std::string pulpit = ZSystemuPlikow(folder / "Pulpit") + "/";
  const std::string plik = pulpit + "Drogowid.desktop";

  EXPECT_FALSE(ZadbajOSkrot(pulpit, "Drogowid", "/opt/a/drogowid"));  // declined
  EXPECT_FALSE(PlikIstnieje(plik));
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty.at(0).tresc.rfind(
                cp("<b>Czy stworzyć automatycznie skrót do programu?</b>"), 0),
            0u);

  uzytkownik.OdpowiedzOK();
  EXPECT_TRUE(ZadbajOSkrot(pulpit, "Drogowid", "/opt/a/drogowid"));
  EXPECT_EQ(CelSkrotu(CzytajPlikJesliJest(plik).value()), "/opt/a/drogowid");

  EXPECT_FALSE(ZadbajOSkrot(pulpit, "Drogowid", "/opt/a/drogowid"));  // right already
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty.size(), 2u);

  uzytkownik.OdpowiedzOK();
  EXPECT_TRUE(ZadbajOSkrot(pulpit, "Drogowid", "/opt/b/drogowid"));
  EXPECT_NE(uzytkownik.pokazaneKomunikaty.at(2).tresc.find(cp("wskazuje na inny plik")),
            std::string::npos);
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.at(2).destrukcyjny);
  EXPECT_EQ(CelSkrotu(CzytajPlikJesliJest(plik).value()), "/opt/b/drogowid");
}

TEST(UstawienieAplikacji, SecondCopyWarnsAndDeclineEndsWithoutAMark) {
  test::FolderTestowy folder;
  SkryptowanaInterakcja uzytkownik;
  const auto miejsce = DoSystemuPlikow(FolderBlokadKopii());
  BlokadaKopii pierwsza(miejsce, "/opt/drogowid");
  UstawAplikacje({}, "/opt/drogowid", pierwsza);
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());

  BlokadaKopii druga(miejsce, "/opt/drogowid");
  EXPECT_THROW(UstawAplikacje({}, "/opt/drogowid", druga), KoniecProgramu);
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
  EXPECT_NE(uzytkownik.pokazaneKomunikaty[0].tresc.find(cp("KOLEJNĄ kopię")), std::string::npos);
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty[0].ikonaPytanie);
  BlokadaKopii trzecia(miejsce, "/opt/drogowid");
  EXPECT_EQ(trzecia.Sprawdz().uruchomione, 1);  // the declined copy left nothing

  uzytkownik.OdpowiedzOK();
  EXPECT_THROW(UstawAplikacje({"/pierwszykrok"}, "/opt/drogowid", trzecia), KoniecProgramu);
  EXPECT_EQ(trzecia.Sprawdz().uruchomione, 1);
}

TEST(UstawienieAplikacji, AKilledCopysMarkAsksNothing) {
  test::FolderTestowy folder;
  SkryptowanaInterakcja uzytkownik;
  const auto miejsce = DoSystemuPlikow(FolderBlokadKopii());
  const pid_t inna = KopiaWInnymProcesie(miejsce, "/opt/drogowid");
  ASSERT_GT(inna, 0);
  Zabij(inna);
  BlokadaKopii ta(miejsce, "/opt/drogowid");
  UstawAplikacje({}, "/opt/drogowid", ta);
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());
  EXPECT_EQ(ta.Sprawdz().porzucone, 0);
  ta.Zwolnij();
}

}  // namespace
}  // namespace drogowid
