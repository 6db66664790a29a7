#include "vehicles/ZasadyPodatkowe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "store/ZapisPliku.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

std::string Wszystkie(const std::vector<std::string>& bledy) {
  std::string t;
  for (const auto& b : bledy) t += Cp1250NaUtf8(b) + "\n";
  return t;
}

// Each key has its range: a value beyond it is left out with its line; a key the program
// does not know is kept and reported.
TEST(ZasadyPodatkowe, ZakresyKluczy) {
  const struct {
    std::string wiersz;
    bool przyjety;
    const char* blad;  // "" when nothing is reported
  } przypadki[] = {
      {"2014-04-01;vat_mieszany;999999999;x", false,
       "wiersz 1: wartość zasady \"vat_mieszany\" poza zakresem (procent od 0 do 100)"},
      {"2019-01-01;koszty_mieszane;999999999,9999;x", false, "poza zakresem (procent"},
      {"2014-04-01;vat26_dni;999999999;x", false, "poza zakresem (liczba dni od 1 do 366)"},
      {"2014-04-01;vat26_dni;0;x", false, "poza zakresem (liczba dni"},
      {"2019-01-01;limit_ac;999999999;x", false, "poza zakresem (kwota od 0 do 5 000 000 zł)"},
      {"2019-01-01;limit_ac;5000000;x", true, ""},
      {"2014-04-01;vat_mieszany;100;x", true, ""},
      {"2014-04-01;vat26_dni;366;x", true, ""},
      {"2026-01-01;limit_wg_dnia_wprowadzenia;2;x", false, "(1 albo 0)"},
      {"2014-04-01;vat_mieszny;50;x", true, "wiersz 1: nieznana zasada \"vat_mieszny\""},
      // A UTF-8 mark does not cost the first row.
      {"\xEF\xBB\xBF"
       "2014-04-01;vat_mieszany;50;x",
       true, ""},
  };
  for (const auto& p : przypadki) {
    std::vector<std::string> bledy;
    const auto w = CzytajZasadyPodatkowe(p.wiersz, "z.csv", &bledy);
    EXPECT_EQ(w.size(), p.przyjety ? 1u : 0u) << p.wiersz;
    if (std::string(p.blad).empty())
      EXPECT_TRUE(bledy.empty()) << p.wiersz << "\n" << Wszystkie(bledy);
    else
      EXPECT_NE(Wszystkie(bledy).find(p.blad), std::string::npos) << p.wiersz << "\n"
                                                                  << Wszystkie(bledy);
  }
}

// The shipped rows are all known and in range; only a regular file of bounded size in
// the program folder is read, so a FIFO or a device there never hangs a command.
TEST(ZasadyPodatkowe, PlikFolderuProgramu) {
  test::FolderTestowy folder;
  std::vector<std::string> bledy;
  WczytajZasadyPodatkowe(&bledy);
  EXPECT_TRUE(bledy.empty()) << Wszystkie(bledy);

  const std::filesystem::path plik = DoSystemuPlikow(ProgramFolder() + kPlikZasadPodatkowych);
  std::filesystem::create_directories(plik.parent_path());
  const struct {
    const char* nazwa;
    std::function<void()> przygotuj;
    const char* blad;
  } przypadki[] = {
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(plik.c_str(), 0600), 0); }, "nie jest zwykłym plikiem"},
      {"/dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", plik); },
       "nie jest zwykłym plikiem"},
      {"za duży",
       [&] {
         test::ZapiszPlik(plik, "");
         std::filesystem::resize_file(plik, kMaksRozmiarPlikuZasad + 1);
       },
       "jest większy niż"},
  };
  for (const auto& p : przypadki) {
    std::filesystem::remove(plik);
    p.przygotuj();
    bledy.clear();
    const ZasadyPodatkowe z = WczytajZasadyPodatkowe(&bledy);
    EXPECT_NE(Wszystkie(bledy).find(p.blad), std::string::npos) << p.nazwa << Wszystkie(bledy);
    EXPECT_TRUE(z.Zasada(zasada::kVatMieszany, 50000)) << p.nazwa;  // the shipped rows stay
  }
  std::filesystem::remove(plik);
}

}  // namespace
}  // namespace drogowid
