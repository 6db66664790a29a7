#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Kodowanie.h"
#include "maintenance/Archiwum.h"
#include "store/Foldery.h"
#include "support/Srodowisko.h"
#include "support/UruchomCli.h"
#include "tests/maintenance/ArchiwaTestowe.h"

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

}  // namespace
}  // namespace drogowid
