#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/KlasyProgramu.h"
#include "base/Kodowanie.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"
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

}  // namespace
}  // namespace drogowid
