#include "maintenance/Archiwum.h"

#include <gtest/gtest.h>
#include <libgcab.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "support/Srodowisko.h"
#include "tests/maintenance/ArchiwaTestowe.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;
using test::CzytajPlik;
using test::FolderTestowy;
using test::ZapiszPlik;

class Archiwum : public ::testing::Test {
 protected:
  FolderTestowy folder;
  std::string Sciezka(const std::string& utf8) {
    return ZSystemuPlikow(folder.Sciezka()) + "/" + cp(utf8);
  }
};

TEST_F(Archiwum, MembersUnderTheirBareNamesReadBackByLibgcabAndCabextract) {
  ZapiszPlik(folder / "Samochody.dat", std::string(70000, 'a') + "koniec");
  ZapiszPlik(folder / "Stałe trasy.dat", "trasy");
  fs::create_directory(folder / "inny");
  ZapiszPlik(folder / "inny" / "samochody.dat", "ten sam plik po nazwie");
  const std::string archiwum = Sciezka("kopia.qpd");
  UtworzArchiwum(archiwum, {Sciezka("Samochody.dat"), Sciezka("Stałe trasy.dat"),
                            Sciezka("inny/samochody.dat")});

  const auto spis = SpisArchiwum(archiwum);
  ASSERT_EQ(spis.size(), 2u);  // a name is stored once
  EXPECT_EQ(spis[0].nazwa, "Samochody.dat");
  EXPECT_EQ(spis[0].rozmiar, 70006);
  EXPECT_GT(spis[0].data, 40000);
  EXPECT_EQ(spis[1].nazwa, cp("Stałe trasy.dat"));

  EXPECT_TRUE(WypakujCzlonek(archiwum, cp("stałe TRASY.dat"), Sciezka("wy.dat")));
  EXPECT_EQ(CzytajPlik(folder / "wy.dat"), "trasy");
  EXPECT_FALSE(WypakujCzlonek(archiwum, "brak.dat", Sciezka("wy.dat")));
  EXPECT_EQ(CzytajPlik(folder / "wy.dat"), "trasy");

  // An independent reader agrees.
  if (std::system("command -v cabextract >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "cabextract is not installed (scripts/install-deps.sh)";
  const fs::path wy = folder / "cabextract";
  const std::string polecenie = "cabextract -q -d '" + wy.string() + "' '" +
                                DoSystemuPlikow(archiwum).string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(polecenie.c_str()), 0);
  EXPECT_EQ(CzytajPlik(wy / "Samochody.dat"), std::string(70000, 'a') + "koniec");
  EXPECT_EQ(CzytajPlik(wy / "Stałe trasy.dat"), "trasy");
}

TEST_F(Archiwum, UnsafeMemberNamesAreRefusedAndNeverLeaveTheTarget) {
  for (const char* n : {"../x", "/etc/x", "a\\b", "sub/x", "..", "", "c:x"})
    EXPECT_FALSE(BezpiecznaNazwaCzlonka(n)) << n;
  EXPECT_TRUE(BezpiecznaNazwaCzlonka(cp("Stałe trasy.dat")));

  const std::string archiwum = Sciezka("zle.cab");
  test::ZapiszCab(folder / "zle.cab", {{"../x", "zly"}, {"/etc/x", "zly"}, {"dobry.dat", "ok"}});
  const auto spis = SpisArchiwum(archiwum);
  ASSERT_EQ(spis.size(), 3u);
  // The format stores "\\" as the folder separator.
  EXPECT_EQ(spis[0].nazwa, "..\\x");
  EXPECT_EQ(spis[1].nazwa, "\\etc\\x");
  EXPECT_THROW(WypakujCzlonek(archiwum, spis[0].nazwa, Sciezka("wy/x")), Wyjatek);
  EXPECT_THROW(WypakujCzlonek(archiwum, spis[1].nazwa, Sciezka("wy/x")), Wyjatek);
  EXPECT_FALSE(fs::exists(folder / "x"));
  EXPECT_TRUE(WypakujCzlonek(archiwum, "dobry.dat", Sciezka("dobry.dat")));
  EXPECT_EQ(CzytajPlik(folder / "dobry.dat"), "ok");
}

TEST_F(Archiwum, BrokenOrEmptyInputIsAClearError) {
  ZapiszPlik(folder / "nie.cab", "MSCF to nie jest");
  EXPECT_THROW(SpisArchiwum(Sciezka("nie.cab")), Wyjatek);
  EXPECT_THROW(SpisArchiwum(Sciezka("brak.cab")), Wyjatek);
  ZapiszPlik(folder / "stary.qpd", "stary");
  EXPECT_THROW(UtworzArchiwum(Sciezka("stary.qpd"), {}), Wyjatek);
  EXPECT_EQ(CzytajPlik(folder / "stary.qpd"), "stary");
}

}  // namespace
}  // namespace drogowid
