// Several drogowid-cli processes adding trips to one car of one file at once, one more
// of them killed at random moments: every trip a command reported saved is in the file,
// and no lock left by a killed process holds the others up for longer than its bound.
// DROGOWID_TEST_DLUGI=1 runs the full 250 trips a process (default 25).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/KlasyProgramu.h"
#include "base/Kodowanie.h"
#include "store/BlokadaZapisu.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"
#include "support/Srodowisko.h"
#include "support/UruchomCli.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Linie(const fs::path& p) {
  std::vector<std::string> w;
  if (!fs::exists(p)) return w;
  std::istringstream s(test::CzytajPlik(p));
  for (std::string l; std::getline(s, l);)
    if (!l.empty()) w.push_back(l);
  return w;
}

// Runs a shell script (sh -c), quoted as one argument.
test::WynikCli Skrypt(const std::string& skrypt) {
  std::string t;
  for (char c : skrypt) t += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return test::UruchomPolecenie("sh -c '" + t + "'");
}

void Rownoczesnie(bool zabijany) {
  RejestrujKlasySamochodow();
  test::FolderTestowy folder;
  const std::string plik = (folder / "Samochody.dat").string();
  {
    tQpdList l;
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = "KR 1";
    l.Add(std::move(s));
    ASSERT_TRUE(l.SaveToFile(plik, false));
  }
  const int n = std::getenv("DROGOWID_TEST_DLUGI") ? 250 : 25;
  const std::string przejazd = "\"$DROGOWID_CLI\" przejazd '" + plik +
                               "' --samochod 'KR 1' --od '2024-01-01 08:00' --km 1 --skad A "
                               "--dokad B --cel C";
  // Each process times its commands (in ms) and lists the trips they reported saved.
  std::string skrypt = "cd '" + folder.Sciezka().string() + "'\n";
  for (int k = 1; k <= 4; ++k) {
    const std::string ks = std::to_string(k);
    skrypt += "( for i in $(seq 1 " + std::to_string(n) + "); do s=$(date +%s%N); if " + przejazd +
              " --nazwa p" + ks + "-$i >/dev/null 2>>bledy" + ks + "; then echo p" + ks +
              "-$i >> ok" + ks +
              "; fi; echo $(( ($(date +%s%N) - s) / 1000000 )) >> czasy; done ) &\n";
  }
  if (zabijany)
    skrypt += "( for i in $(seq 1 " + std::to_string(n) +
              "); do if timeout -s KILL 0.0$((RANDOM % 9 + 1)) " + przejazd +
              " --nazwa z-$i >/dev/null 2>&1; then echo z-$i >> ok5; fi; done ) &\n";
  skrypt += "wait\n";
  const auto r = Skrypt(skrypt);
  ASSERT_EQ(r.kod, 0) << r.wyjscie;

  tQpdList l;
  ASSERT_TRUE(l.LoadFromFile(plik, false)) << "file not valid";
  {
    tQpdStream s;
    l.WriteToStream(s);
    EXPECT_TRUE(test::RowneBajty(s.Bajty(), test::CzytajPlik(plik)));
  }
  TSamochod* s = ZnajdzSamochod(l, "KR 1");
  ASSERT_NE(s, nullptr);
  std::multiset<std::string> nazwy;
  for (int i = 0; i < s->Przejazdy->N(); ++i)
    nazwy.insert(static_cast<TStalaTrasa*>(s->Przejazdy->Get(i))->Str[1]);
  int zgloszone = 0;
  for (int k = 1; k <= (zabijany ? 5 : 4); ++k) {
    for (const std::string& nazwa : Linie(folder / ("ok" + std::to_string(k)))) {
      ++zgloszone;
      EXPECT_EQ(nazwy.count(nazwa), 1u) << nazwa;
    }
    if (k <= 4) {
      EXPECT_EQ(Linie(folder / ("ok" + std::to_string(k))).size(), static_cast<size_t>(n))
          << test::CzytajPlik(folder / ("bledy" + std::to_string(k)));
    }
  }
  int zabitych = 0;
  for (const auto& nazwa : nazwy) zabitych += nazwa.starts_with("z-");
  EXPECT_EQ(static_cast<int>(nazwy.size()) - zabitych, 4 * n);
  EXPECT_GE(static_cast<int>(nazwy.size()), zgloszone);
  int najdluzej = 0;
  for (const std::string& ms : Linie(folder / "czasy"))
    najdluzej = std::max(najdluzej, std::stoi(ms));
  EXPECT_LT(najdluzej, static_cast<int>(kWaznoscBlokady * 1000));
  EXPECT_FALSE(fs::exists(PlikBlokady(plik)));
}

TEST(WspolnyPlik, CzteryProcesyDopisujaDoJednegoSamochodu) {
  if (!test::MamCli()) GTEST_SKIP() << "DROGOWID_CLI not set";
  Rownoczesnie(false);
}

TEST(WspolnyPlik, PiatyZabijanyWTrakcieZapisu) {
  if (!test::MamCli()) GTEST_SKIP() << "DROGOWID_CLI not set";
  Rownoczesnie(true);
}

// A car, the firm's NIP beside it and `n` invoices for the car in `faktury/`.
class ImportFakturNaRaz : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasyProgramu();
    plik = (folder / "Samochody.dat").string();
    tQpdList lista;
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = "KR 12345";
    lista.Add(std::move(s));
    ASSERT_TRUE(lista.SaveToFile(plik, false));
    tQpdList uzytkownicy;
    auto u = std::make_unique<tQpdItem>();
    u->Dane.NIP = "123-456-32-18";
    uzytkownicy.Add(std::move(u));
    ASSERT_TRUE(uzytkownicy.SaveToFile(cp((folder / "Użytkownicy.dat").string()), false));
    const std::string wzor =
        test::CzytajPlik(std::string(DROGOWID_TEST_DATA) + "/faktury/paliwo_fa3.xml");
    const std::string numer = "FP/123/2026";
    const size_t poz = wzor.find(numer);
    ASSERT_NE(poz, std::string::npos);
    fs::create_directory(folder / "faktury");
    for (int i = 1; i <= n; ++i) {
      std::string t = wzor;
      t.replace(poz, numer.size(), "FP/" + std::to_string(i) + "/2026");
      test::ZapiszPlik(folder / "faktury" / ("f" + std::to_string(i) + ".xml"), t);
    }
  }
  TSamochod* Samochod(tQpdList& l) {
    EXPECT_TRUE(l.LoadFromFile(plik, false));
    return ZnajdzSamochod(l, "KR 12345");
  }
  // "dodane: N" of a faktury run's stderr.
  static int Dodane(const std::string& wyjscie) {
    const size_t p = wyjscie.find("dodane: ");
    return p == std::string::npos ? -1 : std::stoi(wyjscie.substr(p + 8));
  }
  std::string Faktury(const std::string& wyjscie) const {
    return "\"$DROGOWID_CLI\" faktury --plik '" + plik + "' '" + (folder / "faktury").string() +
           "' >/dev/null 2>" + wyjscie;
  }

  const int n = std::getenv("DROGOWID_TEST_DLUGI") ? 800 : 200;
  test::FolderTestowy folder;
  std::string plik;
};

// Trips saved one by one while a long import of invoices runs: every trip reported saved
// and every invoice reported added is in the file.
TEST_F(ImportFakturNaRaz, PrzejazdyWTrakcieImportuZostaja) {
  if (!test::MamCli()) GTEST_SKIP() << "DROGOWID_CLI not set";
  const std::string przejazd = "\"$DROGOWID_CLI\" przejazd '" + plik +
                               "' --samochod 'KR 12345' --od '2024-01-01 08:00' --km 1 --skad A "
                               "--dokad B --cel C";
  const auto r = Skrypt("cd '" + folder.Sciezka().string() + "'\n( " + Faktury("import") +
                        " ) &\nfor i in $(seq 1 30); do if " + przejazd +
                        " --nazwa p$i >/dev/null 2>>bledy; then echo p$i >> ok; fi; done\nwait\n");
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_EQ(Dodane(test::CzytajPlik(folder / "import")), n) << test::CzytajPlik(folder / "import");
  tQpdList l;
  TSamochod* s = Samochod(l);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Koszty->N(), n);
  std::multiset<std::string> nazwy;
  for (int i = 0; i < s->Przejazdy->N(); ++i)
    nazwy.insert(static_cast<TStalaTrasa*>(s->Przejazdy->Get(i))->Str[1]);
  const auto ok = Linie(folder / "ok");
  EXPECT_EQ(ok.size(), 30u) << test::CzytajPlik(folder / "bledy");
  for (const std::string& nazwa : ok) EXPECT_EQ(nazwy.count(nazwa), 1u) << nazwa;
}

// Two imports of the same invoices at once: each invoice is added by one of them, and
// the other lists it as a duplicate.
TEST_F(ImportFakturNaRaz, DwaTeSameImportyDodajaRaz) {
  if (!test::MamCli()) GTEST_SKIP() << "DROGOWID_CLI not set";
  const auto r = Skrypt("cd '" + folder.Sciezka().string() + "'\n( " + Faktury("pierwszy") +
                        " ) &\n( " + Faktury("drugi") + " ) &\nwait\n");
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  const std::string pierwszy = test::CzytajPlik(folder / "pierwszy"),
                    drugi = test::CzytajPlik(folder / "drugi");
  EXPECT_EQ(Dodane(pierwszy) + Dodane(drugi), n) << pierwszy << drugi;
  tQpdList l;
  TSamochod* s = Samochod(l);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Koszty->N(), n);
}

}  // namespace
}  // namespace drogowid
