/*
 * Tests the cabinet functions behind backups: UtworzArchiwum stores files under their bare names,
 * SpisArchiwum lists each member's name, size and time, WypakujCzlonek writes one member to a
 * target path, and BezpiecznaNazwaCzlonka decides whether a member name may be extracted. Archives
 * come either from UtworzArchiwum or from ZapiszCab, which also stores names the program refuses.
 * Where cabextract is installed, it reads the program's archive independently. The last test edits
 * data-block checksums by byte offset in a written archive.
 */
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
    // Builds paths in the string form ZSystemuPlikow gives, which is what the archive functions
    // take; the UTF-8 name goes through cp first.
    return ZSystemuPlikow(folder.Sciezka()) + "/" + cp(utf8);
  }
};

TEST_F(Archiwum, MembersUnderTheirBareNamesReadBackByLibgcabAndCabextract) {
  ZapiszPlik(folder / "Samochody.dat", std::string(70000, 'a') + "koniec");
  ZapiszPlik(folder / "Stałe trasy.dat", "trasy");
  fs::create_directory(folder / "inny");
  // Same bare name as Samochody.dat apart from letter case, so the two collide once their folders
  // are dropped.
  ZapiszPlik(folder / "inny" / "samochody.dat", "ten sam plik po nazwie");
  const std::string archiwum = Sciezka("kopia.qpd");
  UtworzArchiwum(archiwum, {Sciezka("Samochody.dat"), Sciezka("Stałe trasy.dat"),
                            Sciezka("inny/samochody.dat")});

  const auto spis = SpisArchiwum(archiwum);
  ASSERT_EQ(spis.size(), 2u);  // a name is stored once
  EXPECT_EQ(spis[0].nazwa, "Samochody.dat");
  // 70000 letters 'a' plus the six of "koniec" give 70006, so the first of the two colliding files
  // is the one stored.
  EXPECT_EQ(spis[0].rozmiar, 70006);
  EXPECT_GT(spis[0].data, 40000);
  EXPECT_EQ(spis[1].nazwa, cp("Stałe trasy.dat"));

  // Lookup ignores letter case: "stałe TRASY.dat" finds the member stored as "Stałe trasy.dat".
  EXPECT_TRUE(WypakujCzlonek(archiwum, cp("stałe TRASY.dat"), Sciezka("wy.dat")));
  EXPECT_EQ(CzytajPlik(folder / "wy.dat"), "trasy");
  // A missing member is reported by false, not by an exception, and the output file from before
  // stays as it was.
  EXPECT_FALSE(WypakujCzlonek(archiwum, "brak.dat", Sciezka("wy.dat")));
  EXPECT_EQ(CzytajPlik(folder / "wy.dat"), "trasy");

  // An independent reader agrees.
  if (std::system("command -v cabextract >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "cabextract is not installed (scripts/install-deps.sh)";
  const fs::path wy = folder / "cabextract";
  // Both paths are put in single quotes for the shell because the names contain spaces.
  const std::string polecenie = "cabextract -q -d '" + wy.string() + "' '" +
                                DoSystemuPlikow(archiwum).string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(polecenie.c_str()), 0);
  EXPECT_EQ(CzytajPlik(wy / "Samochody.dat"), std::string(70000, 'a') + "koniec");
  // The member stored under the cp form of its name is expected on disk under the UTF-8 name.
  EXPECT_EQ(CzytajPlik(wy / "Stałe trasy.dat"), "trasy");
}

TEST_F(Archiwum, UnsafeMemberNamesAreRefusedAndNeverLeaveTheTarget) {
  for (const char* n : {"../x", "/etc/x", "a\\b", "sub/x", "..", "", "c:x"})
    EXPECT_FALSE(BezpiecznaNazwaCzlonka(n)) << n;
  EXPECT_TRUE(BezpiecznaNazwaCzlonka(cp("Stałe trasy.dat")));

  const std::string archiwum = Sciezka("zle.cab");
  // ZapiszCab is needed because UtworzArchiwum stores bare names only.
  test::ZapiszCab(folder / "zle.cab", {{"../x", "zly"}, {"/etc/x", "zly"}, {"dobry.dat", "ok"}});
  const auto spis = SpisArchiwum(archiwum);
  ASSERT_EQ(spis.size(), 3u);
  // The format stores "\\" as the folder separator.
  EXPECT_EQ(spis[0].nazwa, "..\\x");
  EXPECT_EQ(spis[1].nazwa, "\\etc\\x");
  // An unsafe stored name makes extraction throw rather than return false.
  EXPECT_THROW(WypakujCzlonek(archiwum, spis[0].nazwa, Sciezka("wy/x")), Wyjatek);
  EXPECT_THROW(WypakujCzlonek(archiwum, spis[1].nazwa, Sciezka("wy/x")), Wyjatek);
  // Had "..\x" been followed from the target's folder wy, the file would have landed at this path.
  EXPECT_FALSE(fs::exists(folder / "x"));
  EXPECT_TRUE(WypakujCzlonek(archiwum, "dobry.dat", Sciezka("dobry.dat")));
  EXPECT_EQ(CzytajPlik(folder / "dobry.dat"), "ok");
}

TEST_F(Archiwum, BrokenOrEmptyInputIsAClearError) {
  // Begins with the cabinet signature but holds no valid header, so listing must fail rather than
  // return an empty list.
  ZapiszPlik(folder / "nie.cab", "MSCF to nie jest");
  EXPECT_THROW(SpisArchiwum(Sciezka("nie.cab")), Wyjatek);
  EXPECT_THROW(SpisArchiwum(Sciezka("brak.cab")), Wyjatek);
  ZapiszPlik(folder / "stary.qpd", "stary");
  // An empty file list throws, and the file already at the target path keeps its contents.
  EXPECT_THROW(UtworzArchiwum(Sciezka("stary.qpd"), {}), Wyjatek);
  EXPECT_EQ(CzytajPlik(folder / "stary.qpd"), "stary");
}

// The data blocks of the archive's one folder: where each block's checksum lies.
std::vector<size_t> SumyBlokow(const std::string& cab) {
  // Reads n bytes at p as a little-endian unsigned number, building from the last byte down; bytes
  // 0x34 0x12 give 0x1234.
  const auto u = [&](size_t p, int n) {
    size_t w = 0;
    for (int i = n - 1; i >= 0; --i) w = w << 8 | static_cast<unsigned char>(cab[p + i]);
    return w;
  };
  std::vector<size_t> sumy;
  // The 36-byte cabinet header is followed by the first folder entry, whose first field is the
  // offset of its first data block; the two bytes at 40 are its block count.
  size_t p = u(36, 4);  // the first folder's data (no reserved areas in our archives)
  for (size_t b = u(40, 2); b > 0; --b) {
    sumy.push_back(p);
    // Each data block has an 8-byte header (4-byte checksum, 2-byte compressed size, 2-byte
    // uncompressed size) and then its compressed bytes; a block at 1000 with 4096 compressed bytes
    // puts the next one at 5104.
    p += 8 + u(p + 4, 2);
  }
  return sumy;
}

// A block whose checksum is 0 means "no checksum" (older writers of the format made such
// archives): it extracts. Any other checksum must be right.
TEST_F(Archiwum, AZeroChecksumIsNoneAndAWrongOneIsRefused) {
  std::string tresc;
  // About 20000 numbers, most of five or six digits, make well over the 32 KB one data block
  // holds, so the archive gets several blocks.
  for (int i = 0; i < 20000; ++i) tresc += std::to_string(i * 7919 % 100003) + ";";
  ZapiszPlik(folder / "a.dat", tresc);
  UtworzArchiwum(Sciezka("k.qpd"), {Sciezka("a.dat")});
  std::string cab = CzytajPlik(folder / "k.qpd");
  const auto sumy = SumyBlokow(cab);
  ASSERT_GE(sumy.size(), 2u);
  // All four checksum bytes of every block are zeroed.
  for (size_t p : sumy) cab.replace(p, 4, std::string(4, '\0'));
  ZapiszPlik(folder / "bez.qpd", cab);
  ASSERT_TRUE(WypakujCzlonek(Sciezka("bez.qpd"), "a.dat", Sciezka("b.dat")));
  EXPECT_EQ(CzytajPlik(folder / "b.dat"), tresc);

  cab = CzytajPlik(folder / "k.qpd");
  // Adding 8 skips the second block's header; changing one bit of its data leaves the stored
  // checksum wrong.
  cab[sumy[1] + 8 + 10] ^= 0x40;  // a byte of the second block's data
  ZapiszPlik(folder / "zla.qpd", cab);
  try {
    WypakujCzlonek(Sciezka("zla.qpd"), "a.dat", Sciezka("c.dat"));
    ADD_FAILURE() << "a wrong checksum was taken";
  } catch (const Wyjatek& e) {
    // Blocks are counted from 1 in the message, so the second block appears as "bloku 2".
    EXPECT_NE(e.Komunikat().find(cp("zła suma kontrolna bloku 2")), std::string::npos)
        << e.Komunikat();
  }
  // A refused block leaves no output file behind.
  EXPECT_FALSE(fs::exists(folder / "c.dat"));
}

}  // namespace
}  // namespace drogowid
