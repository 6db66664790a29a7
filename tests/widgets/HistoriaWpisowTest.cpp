#include "widgets/HistoriaWpisow.h"

#include <gtest/gtest.h>

#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

using Lista = std::vector<std::string>;

TEST(HistoriaWpisow, NewestFirstDuplicatesMoveUpOldestDropped) {
  test::FolderTestowy folder;
  const std::string plik = ZSystemuPlikow(folder / "qpd.history");
  HistoriaWpisow h(plik, "Przejazd-Cel", 3);
  for (const char* t : {"Kraków", "Tarnów", "", "kraków", "Rzeszów", "Bochnia"}) h.Dodaj(cp(t));
  // "kraków" replaced "Kraków" and moved up; the oldest ("Tarnów") went at four entries.
  EXPECT_EQ(h.Wpisy(), (Lista{cp("Bochnia"), cp("Rzeszów"), cp("kraków")}));

  // Kept in the file: a new instance reads the same list; other sections stay apart.
  EXPECT_EQ(HistoriaWpisow(plik, "przejazd-cel", 3).Wpisy(), h.Wpisy());
  EXPECT_TRUE(HistoriaWpisow(plik, "Przejazd-SkadDokad", 3).Wpisy().empty());
}

TEST(HistoriaWpisow, TwoInstancesOfOneSectionDoNotOverwriteEachOther) {
  test::FolderTestowy folder;
  const std::string plik = ZSystemuPlikow(folder / "qpd.history");
  HistoriaWpisow a(plik, "S", 100);
  HistoriaWpisow b(plik, "S", 100);
  a.Dodaj("jeden");
  b.Dodaj("dwa");
  a.Dodaj("trzy");
  EXPECT_EQ(a.Wpisy(), (Lista{"trzy", "dwa", "jeden"}));
}

TEST(HistoriaWpisow, DamagedEntriesAreSkipped) {
  test::FolderTestowy folder;
  const auto sciezka = folder / "qpd.history";
  test::ZapiszPlik(sciezka,
                   "[S]\r\n0=5|dobry\r\n1=bez numeru\r\n2=x|zly\r\n99=7|poza\r\nabc=9|klucz\r\n");
  EXPECT_EQ(HistoriaWpisow(ZSystemuPlikow(sciezka), "S", 10).Wpisy(), (Lista{"dobry"}));
}

TEST(HistoriaWpisow, DefaultFileIsInTheConfigurationFolder) {
  test::FolderTestowy folder;
  EXPECT_EQ(HistoriaWpisow::PlikDomyslny(), FolderKonfiguracji() + "qpd.history");
}

}  // namespace
}  // namespace drogowid
