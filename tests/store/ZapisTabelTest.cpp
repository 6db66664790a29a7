// Every write of a table goes through the one locked, merging save: the safe writer
// refuses a table's file to a thread without its lock, and every source file that
// writes files at all is known here, with what it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/BlokadaZapisu.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "store/ZapisPliku.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;

TEST(ZapisTabel, PlikTabeliTylkoPodBlokada) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja u;
  // By a table kind's file name, in any folder and letter case.
  for (const std::string& nazwa :
       std::vector<std::string>{"Samochody.dat", "samochody.DAT", cp("Stałe trasy.dat")}) {
    SCOPED_TRACE(nazwa);
    const fs::path p = DoSystemuPlikow(ZSystemuPlikow(folder.Sciezka()) + "/" + nazwa);
    EXPECT_THROW(ZapiszPlikBezpiecznie(p, "x"), Wyjatek);
    EXPECT_FALSE(fs::exists(p));
    EXPECT_FALSE(ZapiszPlikAtomowo(ZSystemuPlikow(p), "x"));
    {
      BlokadaZapisu b(p);
      ZapiszPlikBezpiecznie(p, "x");
    }
    EXPECT_EQ(test::CzytajPlik(p), "x");
  }
  // An open table's file, whatever its name.
  const fs::path inny = folder / "dane firmy.bin";
  tQpdList l;
  ASSERT_TRUE(l.SaveToFile(ZSystemuPlikow(inny), false));
  OpenLists().push_back(&l);
  EXPECT_THROW(ZapiszPlikBezpiecznie(inny, "x"), Wyjatek);
  EXPECT_TRUE(l.SaveToFile(l.FileName, false));
  // Other files are written freely.
  ZapiszPlikBezpiecznie(folder / "eksport.csv", "x");
  ZapiszPlikBezpiecznie(folder / "Kopia 2412 Samochody.dat", "x");
}

// Whether the text calls anything that writes a file.
bool ZapisujePliki(const std::string& tekst) {
  static const std::regex wzor(
      R"(ZapiszPlikBezpiecznie\(|ZapiszPlikAtomowo\(|KopiujPlikAtomowo\(|PlikTymczasowy[ (]|)"
      R"(std::ofstream|fopen\(|\brename\(|fs::copy|filesystem::copy|QSaveFile|QFile::copy|)"
      R"(WriteOnly|O_WRONLY|O_RDWR|::creat\(|::link\(|::openat\()");
  return std::regex_search(tekst, wzor);
}

// Every source file that writes files. A table's file is written by tQpdList::SaveToFile
// only (the restore, the data set, the update and the move of the bases replace one under
// its lock); a file that starts to write files must say here what it writes.
TEST(ZapisTabel, KazdyPiszacyPlikiJestZnany) {
  const std::map<std::string, std::string> znane = {
      {"cli/PoleceniaMagazynu.cpp", "przepisz: a copy of a table under the copy's lock"},
      {"editor/ModulBazyDanych.cpp", "moving the bases: each copy under its lock"},
      {"finance/KalkulatorKredytu.cpp", "the loan text export"},
      {"journal/DziennikEksport.cpp", "the journal grid export"},
      {"maintenance/Aktualizacja.cpp", "downloads; a table under its lock"},
      {"maintenance/Archiwum.cpp", "archives; an extracted table under its lock"},
      {"maintenance/KopieZapasowe.cpp", "the backup log"},
      {"maintenance/MalaKopia.cpp", "small copies beside a table"},
      {"maintenance/UstawieniaProgramu.cpp", "the settings file of a backup"},
      {"maintenance/ui/TeAutoAktualizacja.cpp", "downloads, a copy of the program, shortcuts"},
      {"parties/DaneTabela.cpp", "the parties table exports"},
      {"program/UslugiProgramu.cpp", "the lost messages log"},
      {"program/ui/WydrukBezOkien.cpp", "the PDF of a headless printout"},
      {"reports/OpcjeDruku.cpp", "the program's log"},
      {"startup/StartSkroty.cpp", "desktop shortcuts"},
      {"store/BlokadaZapisu.cpp", "the lock files"},
      {"store/Foldery.cpp", "the helpers over the safe writer"},
      {"store/Foldery.h", "the helpers over the safe writer"},
      {"store/PlikiIni.cpp", "profile files"},
      {"store/ProgramyPakietu.cpp", "the running programs' marks"},
      {"store/QpdGenericItem.cpp", "a single record's file"},
      {"store/QpdList.cpp", "the one save of a table, emergency copies, exports"},
      {"store/Rejestr.cpp", "the settings store"},
      {"store/ZapisPliku.cpp", "the safe writer"},
      {"store/ZapisPliku.h", "the safe writer"},
  };
  const fs::path zrodla = DROGOWID_SOURCE_DIR;
  int sprawdzone = 0;
  for (auto it = fs::recursive_directory_iterator(zrodla); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string wzgledna = fs::relative(it->path(), zrodla).generic_string();
    if (it->is_directory()) {
      const std::string nazwa = it->path().filename().string();
      // Tests, benchmarks and fuzzers write their own fixtures; build trees are not ours.
      if (nazwa.starts_with(".") || nazwa.starts_with("build") || wzgledna == "tests" ||
          wzgledna == "bench" || wzgledna == "fuzz" || wzgledna == "scripts" ||
          wzgledna == "packaging")
        it.disable_recursion_pending();
      continue;
    }
    const std::string rozszerzenie = it->path().extension().string();
    if (rozszerzenie != ".cpp" && rozszerzenie != ".h") continue;
    std::ifstream f(it->path(), std::ios::binary);
    std::stringstream tekst;
    tekst << f.rdbuf();
    ++sprawdzone;
    if (ZapisujePliki(tekst.str())) {
      EXPECT_TRUE(znane.count(wzgledna))
          << wzgledna
          << " writes files: a table only through tQpdList::SaveToFile (or under its lock when "
             "it replaces one); then name it in this list with what it writes";
    }
  }
  EXPECT_GT(sprawdzone, 100);
}

}  // namespace
}  // namespace drogowid
