#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/KlasyProgramu.h"
#include "base/Kodowanie.h"
#include "maintenance/Archiwum.h"
#include "store/Foldery.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"
#include "store/ZapisPliku.h"
#include "support/Srodowisko.h"
#include "support/UruchomCli.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

using test::UruchomCli;

const std::string kFaktura = std::string(DROGOWID_TEST_DATA) + "/faktury/paliwo_fa3.xml";

class PoleceniaFaktur : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasyProgramu();
    tQpdList lista;
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = "KR 12345";
    lista.Add(std::move(s));
    plik = (folder / "Samochody.dat").string();
    ASSERT_TRUE(lista.SaveToFile(plik, false));
    tQpdList uzytkownicy;
    auto u = std::make_unique<tQpdItem>();
    u->Dane.NIP = "123-456-32-18";
    uzytkownicy.Add(std::move(u));
    ASSERT_TRUE(uzytkownicy.SaveToFile(ZSystemuPlikowTest("Użytkownicy.dat"), false));
  }
  std::string ZSystemuPlikowTest(const char* nazwa) { return cp((folder / nazwa).string()); }
  int Koszty() {
    tQpdList lista;
    tQpdStream s(test::CzytajPlik(plik));
    lista.ReadFromStream(s);
    return static_cast<TSamochod*>(lista.ObjectAt(0))->Koszty->N();
  }

  test::FolderTestowy folder;
  std::string plik;
};

TEST_F(PoleceniaFaktur, DodajeRazADrugiRazToDuplikat) {
  if (!test::MamCli()) GTEST_SKIP();
  auto r = UruchomCli({"faktury", "--plik", plik, "--na-probe", kFaktura});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("\tFP/123/2026\t9876543210\t2026-03-02\tKR 12345\t200,00 zł\t46,00 "
                           "zł\t246,00 zł\tdodano (na próbę)\n"),
            std::string::npos)
      << r.wyjscie;
  EXPECT_EQ(Koszty(), 0);
  r = UruchomCli({"faktury", "--plik", plik, kFaktura});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("\tdodano\n"), std::string::npos) << r.wyjscie;
  EXPECT_EQ(Koszty(), 1);
  r = UruchomCli({"faktury", "--plik", plik, kFaktura});
  EXPECT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("\tduplikat\n"), std::string::npos) << r.wyjscie;
  EXPECT_EQ(Koszty(), 1);
}

// An invoice that names no car keeps its amounts and says why it was not added.
TEST_F(PoleceniaFaktur, BrakSamochoduZKwotamiIPowodem) {
  if (!test::MamCli()) GTEST_SKIP();
  std::string xml = test::CzytajPlik(kFaktura);
  const size_t p = xml.find("kr 12345");
  ASSERT_NE(p, std::string::npos);
  xml.replace(p, 8, "bez auta");
  const std::string bez = (folder / "bez.xml").string();
  test::ZapiszPlik(bez, xml);
  const auto r = UruchomCli({"faktury", "--plik", plik, "--na-probe", bez});
  EXPECT_NE(r.wyjscie.find("\t200,00 zł\t46,00 zł\t246,00 zł\tbrak samochodu: faktura nie "
                           "wskazuje samochodu z wykazu\n"),
            std::string::npos)
      << r.wyjscie;
}

TEST_F(PoleceniaFaktur, KodyWyjscia) {
  if (!test::MamCli()) GTEST_SKIP();
  const std::string zly = (folder / "zly.xml").string();
  test::ZapiszPlik(zly, "<Faktura/>");
  auto r = UruchomCli({"faktury", "--plik", plik, kFaktura, zly});
  EXPECT_EQ(r.kod, 1) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("odrzucono: to nie jest faktura"), std::string::npos) << r.wyjscie;
  EXPECT_EQ(Koszty(), 1);  // the good one is added, the refused one is listed
  r = UruchomCli({"faktury", "--plik", plik, (folder / "brak").string()});
  EXPECT_EQ(r.kod, 2) << r.wyjscie;
  r = UruchomCli({"faktury", "--plik", plik});
  EXPECT_EQ(r.kod, 2) << r.wyjscie;
  r = UruchomCli({"faktury", "--plik", plik, "--samochod", "XX 1", kFaktura});
  EXPECT_EQ(r.kod, 2) << r.wyjscie;
}

// The command line clears what killed copies left in the data folder before it starts,
// as the window does.
TEST_F(PoleceniaFaktur, StartUsuwaPozostalosciZabitychKopii) {
  if (!test::MamCli()) GTEST_SKIP();
  const auto dane = DoSystemuPlikow(DataFolder());
  std::filesystem::create_directories(dane);
  const auto plikTymczasowy =
      dane / (std::string(".Samochody.dat") + kZnacznikTymczasowego + "k1L2m3");
  const auto folderRoboczy = dane / (std::string(kPrefiksFolderuRoboczego) + "n4O5p6");
  test::ZapiszPlik(plikTymczasowy, std::string(1000, 'x'));
  std::filesystem::create_directories(folderRoboczy);
  test::ZapiszPlik(folderRoboczy / "czlonek", "resztki");
  UruchomCli({"faktury", "--plik", plik, "--na-probe", kFaktura});
  EXPECT_FALSE(std::filesystem::exists(plikTymczasowy));
  EXPECT_FALSE(std::filesystem::exists(folderRoboczy));
}

// One invoice whose figures cannot be true is refused on its own line, in the dry run and
// in the real one alike; the others are added.
TEST_F(PoleceniaFaktur, JednaZlaFakturaNieZatrzymujeInnych) {
  if (!test::MamCli()) GTEST_SKIP();
  const std::string wzor = test::CzytajPlik(kFaktura);
  const auto dir = folder / "faktury";
  std::filesystem::create_directories(dir);
  for (int i = 1; i <= 4; ++i) {
    std::string x = wzor;
    x.replace(x.find("FP/123/2026"), 11, "FP/" + std::to_string(i) + "/2026");
    if (i == 3) x.replace(x.find("<P_15>246.00"), 12, "<P_15>130.00");
    test::ZapiszPlik(dir / ("f" + std::to_string(i) + ".xml"), x);
  }
  for (const bool naProbe : {true, false}) {
    auto r = naProbe ? UruchomCli({"faktury", "--plik", plik, "--na-probe", dir.string()})
                     : UruchomCli({"faktury", "--plik", plik, dir.string()});
    EXPECT_EQ(r.kod, 1) << r.wyjscie;
    EXPECT_NE(
        r.wyjscie.find("f3.xml\tFP/3/2026\t9876543210\t2026-03-02\t\t\t\t\todrzucono: kwota "
                       "brutto 130,00 zł (P_15) nie jest sumą netto 200,00 zł i VAT 46,00 zł"),
        std::string::npos)
        << r.wyjscie;
    size_t dodane = 0;
    for (size_t p = r.wyjscie.find("\tdodano"); p != std::string::npos;
         p = r.wyjscie.find("\tdodano", p + 1))
      ++dodane;
    EXPECT_EQ(dodane, 3u) << r.wyjscie;
    EXPECT_EQ(Koszty(), naProbe ? 0 : 3);
  }
}

}  // namespace
}  // namespace drogowid
