#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Kodowanie.h"
#include "maintenance/Archiwum.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "support/Srodowisko.h"
#include "support/UruchomCli.h"
#include "tests/maintenance/ArchiwaTestowe.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;

TEST(PoleceniaKopii, KopiaPrintsTheArchiveThatArchiwumLists) {
  test::FolderTestowy folder;
  fs::create_directories(folder / "data" / "QPD" / "Drogowid");
  test::ZapiszPlik(folder / "data" / "QPD" / "Drogowid" / "Samochody.dat", "auta");
  fs::create_directory(folder / "kopie");
  const auto kopia = test::UruchomCli({"kopia", "--folder", (folder / "kopie").string()});
  ASSERT_EQ(kopia.kod, 0) << kopia.wyjscie;
  const std::string archiwum = kopia.wyjscie.substr(0, kopia.wyjscie.find('\n'));
  EXPECT_EQ(fs::path(archiwum).parent_path(), folder / "kopie");
  EXPECT_TRUE(fs::path(archiwum).filename().string().starts_with("qpdKopiaZapasowa_"));

  const auto lista = test::UruchomCli({"archiwum", archiwum});
  EXPECT_EQ(lista.kod, 0);
  EXPECT_NE(lista.wyjscie.find("           4  Samochody.dat\n"), std::string::npos)
      << lista.wyjscie;

  EXPECT_EQ(test::UruchomCli({"kopia", "--folder", (folder / "brak").string()}).kod, 1);
  EXPECT_EQ(test::UruchomCli({"archiwum", (folder / "brak.qpd").string()}).kod, 1);
  test::ZapiszPlik(folder / "zly.qpd", "nie archiwum");
  const auto zly = test::UruchomCli({"archiwum", (folder / "zly.qpd").string()});
  EXPECT_EQ(zly.kod, 1);
  EXPECT_NE(zly.wyjscie.find("błąd: Plik nie jest poprawnym archiwum CAB"), std::string::npos);
}

// Member names come from outside: printed escaped, they can neither break the listing's
// lines nor drive the terminal.
TEST(PoleceniaKopii, ArchiwumPrintsNamesEscaped) {
  test::FolderTestowy folder;
  test::ZapiszCab(folder / "obca.cab", {{"a\nb\x1b[31m.dat", "x"}, {"zwykly.dat", "y"}});
  const auto r = test::UruchomCli({"archiwum", (folder / "obca.cab").string()});
  EXPECT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("a\\nb\\x1b[31m.dat\n"), std::string::npos) << r.wyjscie;
  EXPECT_EQ(r.wyjscie.find('\x1b'), std::string::npos);
  EXPECT_NE(r.wyjscie.find("  zwykly.dat\n"), std::string::npos);
}

// odtworz: a line a member, the restore judged by the member's structure (a car whose
// owner holds only a name, which reading fills, restores byte for byte), exit codes 0/1/2.
TEST(PoleceniaKopii, OdtworzRestoresTablesAsArchivedAndSaysWhatItRefused) {
  test::FolderTestowy folder;
  RejestrujKlasySamochodow();
  const fs::path dane = folder / "data" / "QPD" / "Drogowid";
  fs::create_directories(dane);
  const auto zapiszAuto = [&](const char* numer) {
    tQpdGenericLIst lista;
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = numer;
    s->Wlasciciel.Nazwa = "Transbud";
    lista.Add(std::move(s));
    EXPECT_TRUE(lista.SaveToFile(ZSystemuPlikow(dane / "Samochody.dat"), false));
    return test::CzytajPlik(dane / "Samochody.dat");
  };
  const std::string stary = zapiszAuto("WX 1000A");
  fs::create_directory(folder / "kopie");
  const auto kopia = test::UruchomCli({"kopia", "--folder", (folder / "kopie").string()});
  ASSERT_EQ(kopia.kod, 0) << kopia.wyjscie;
  const std::string archiwum = kopia.wyjscie.substr(0, kopia.wyjscie.find('\n'));
  const std::string nowy = zapiszAuto("WX 2000B");

  auto r = test::UruchomCli({"odtworz", archiwum, "--na-probe"});
  EXPECT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("Samochody.dat\t" + (dane / "Samochody.dat").string() +
                           "\todtworzono (na próbę: nic nie zapisano)\n"),
            std::string::npos)
      << r.wyjscie;
  EXPECT_EQ(test::CzytajPlik(dane / "Samochody.dat"), nowy);

  r = test::UruchomCli({"odtworz", archiwum, "Samochody.dat"});
  EXPECT_EQ(r.kod, 0) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("\todtworzono\n"), std::string::npos) << r.wyjscie;
  EXPECT_EQ(test::CzytajPlik(dane / "Samochody.dat"), stary);

  // Into another folder, and a name the archive does not hold.
  fs::create_directory(folder / "inne");
  r = test::UruchomCli(
      {"odtworz", archiwum, "--folder", (folder / "inne").string(), "Samochody.dat", "Brak.dat"});
  EXPECT_EQ(r.kod, 1) << r.wyjscie;
  EXPECT_EQ(test::CzytajPlik(folder / "inne" / "Samochody.dat"), stary);
  EXPECT_NE(r.wyjscie.find("Brak.dat\t-\todmowa: nie ma go w archiwum\n"), std::string::npos)
      << r.wyjscie;

  // A member cut short is refused, naming the table and the archive; the table stays.
  test::ZapiszCab(folder / "obca.cab", {{"Samochody.dat", stary.substr(0, stary.size() - 9)}});
  r = test::UruchomCli({"odtworz", (folder / "obca.cab").string()});
  EXPECT_EQ(r.kod, 1) << r.wyjscie;
  EXPECT_NE(r.wyjscie.find("\todmowa: Samochody.dat z kopii obca.cab jest uszkodzony: "),
            std::string::npos)
      << r.wyjscie;
  EXPECT_EQ(test::CzytajPlik(dane / "Samochody.dat"), stary);

  test::ZapiszPlik(folder / "zly.qpd", "nie archiwum");
  EXPECT_EQ(test::UruchomCli({"odtworz", (folder / "zly.qpd").string()}).kod, 2);
  EXPECT_EQ(test::UruchomCli({"odtworz", (folder / "brak.qpd").string()}).kod, 2);
}

}  // namespace
}  // namespace drogowid
