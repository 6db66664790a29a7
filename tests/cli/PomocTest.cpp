// drogowid-cli's help and its manual page name the same commands with the same usage.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/StronaManuala.h"
#include "support/UruchomCli.h"

namespace drogowid {
namespace {

TEST(PomocCli, HelpAndManualPageAgreeOnEveryCommand) {
  if (!test::MamCli()) GTEST_SKIP();
  const auto pomoc = test::UruchomCli({"--help"});
  EXPECT_EQ(pomoc.kod, 0);
  const auto polecenia = test::UruchomCli({"--polecenia"});
  EXPECT_EQ(polecenia.kod, 0);

  std::vector<std::string> zPomocy;
  std::vector<std::string> nazwy = test::LinieZPomocy(polecenia.wyjscie, "");
  for (const auto& nazwa : nazwy) {
    // Each command's own --help gives the line the whole help lists.
    const auto jedna = test::UruchomCli({nazwa, "--help"});
    EXPECT_EQ(jedna.kod, 0) << nazwa;
    const auto linie = test::LinieZPomocy(jedna.wyjscie, nazwa + " ");
    ASSERT_EQ(linie.size(), 1u) << jedna.wyjscie;
    EXPECT_NE(pomoc.wyjscie.find("  " + linie[0] + "\n"), std::string::npos) << linie[0];
    zPomocy.push_back(linie[0]);
  }
  ASSERT_FALSE(zPomocy.empty());

  std::vector<std::string> zManuala = test::LinieSkladni("drogowid-cli.1", "POLECENIA");
  std::sort(zPomocy.begin(), zPomocy.end());
  std::sort(zManuala.begin(), zManuala.end());
  EXPECT_EQ(zManuala, zPomocy) << "packaging/man/drogowid-cli.1 differs from --help";
}

TEST(PomocCli, VersionAndUnknownCommand) {
  if (!test::MamCli()) GTEST_SKIP();
  const auto wersja = test::UruchomCli({"--version"});
  EXPECT_EQ(wersja.kod, 0);
  EXPECT_EQ(wersja.wyjscie.rfind("drogowid-cli ", 0), 0u);
  EXPECT_EQ(test::UruchomCli({"nieznane"}).kod, 2);
}

}  // namespace
}  // namespace drogowid
