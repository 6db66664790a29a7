#include "startup/Start.h"

#include <gtest/gtest.h>

#include "base/Kodowanie.h"
#include "startup/StartAplikacji.h"
#include "startup/StartBlokada.h"
#include "startup/StartSkroty.h"
#include "store/Foldery.h"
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

TEST(BlokadaKopii, TellsARunningCopyFromACrashedOne) {
  test::FolderTestowy folder;
  const auto miejsce = folder / "kopie";
  {
    BlokadaKopii pierwsza(miejsce, "/opt/drogowid");
    EXPECT_EQ(pierwsza.Sprawdz().uruchomione + pierwsza.Sprawdz().porzucone, 0);
    pierwsza.Zajmij();
    BlokadaKopii druga(miejsce, "/opt/drogowid");
    EXPECT_EQ(druga.Sprawdz().uruchomione, 1);
    BlokadaKopii innyProgram(miejsce, "/opt/inny");
    EXPECT_EQ(innyProgram.Sprawdz().uruchomione, 0);
    // The first ends without removing its entry: it crashed.
  }
  BlokadaKopii trzecia(miejsce, "/opt/drogowid");
  EXPECT_EQ(trzecia.Sprawdz().uruchomione, 0);
  EXPECT_EQ(trzecia.Sprawdz().porzucone, 1);
  trzecia.Zajmij();  // clears the crashed copy's entry
  BlokadaKopii czwarta(miejsce, "/opt/drogowid");
  EXPECT_EQ(czwarta.Sprawdz().porzucone, 0);
  EXPECT_EQ(czwarta.Sprawdz().uruchomione, 1);
  trzecia.Zwolnij();
  EXPECT_EQ(czwarta.Sprawdz().uruchomione + czwarta.Sprawdz().porzucone, 0);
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

}  // namespace
}  // namespace drogowid
