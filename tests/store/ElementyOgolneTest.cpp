/*
 * Tests the generic record types (`TqpdGenericItem` and its larger `tQpdMegaItem` and
 * `tQpdBigItem` forms) through their stream body, export texts, equality, copying and own-file
 * storage. A plain item holds 11 each of strings, ints, currency, bools and dates. It is stored as
 * 11 two-byte string lengths with their bytes, then 11×4 + 11×8 + 11×1 + 11×8 raw bytes:
 * 22+44+88+11+88 = 253 when the strings are empty. The mega and big forms add groups of 251 and 31
 * of each kind after that.
 */
#include <gtest/gtest.h>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "store/QpdGenericItem.h"
#include "store/QpdStream.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

// Returns the raw bytes that `Store` writes for one item.
template <typename T>
std::string Cialo(const T& e) {
  tQpdStream s;
  e.Store(s);
  return s.Bajty();
}

TEST(ElementOgolny, DomyslneCialaMajaStalyRozmiar) {
  EXPECT_EQ(Cialo(TqpdGenericItem{}), std::string(253, '\0'));
  // Mega form: 251 empty string lengths (2 bytes each), 251 ints, 251 currency values, 251 bools
  // and 251 dates follow the 253 base bytes.
  EXPECT_EQ(Cialo(tQpdMegaItem{}).size(), 253u + 251 * 2 + 1004 + 2008 + 251 + 2008);
  EXPECT_EQ(Cialo(tQpdBigItem{}).size(), 253u + 31 * 2 + 124 + 248 + 31 + 248);
}

TEST(ElementOgolny, UkladPolWStrumieniu) {
  TqpdGenericItem e;
  e.Str[1] = "ab";
  e.Int[0] = 1;
  e.Cur[10] = -1;
  e.Bool[2] = true;
  e.Date[0] = 2.0;
  const std::string b = Cialo(e);
  ASSERT_EQ(b.size(), 255u);
  // `Str[0]` is empty (length 0); `Str[1]` gets length 2 and then its two bytes, so every later
  // offset moves by 2, and `Int` starts at 24.
  EXPECT_EQ(b.substr(0, 6), std::string("\x00\x00\x02\x00"
                                        "ab",
                                        6));
  EXPECT_EQ(b.substr(24, 4), std::string("\x01\x00\x00\x00", 4));                   // Int[0]
  // `Cur` follows the 44 bytes of ints; `Cur[10]` sits 10×8 bytes in, and -1 is stored as all-ones
  // bytes.
  EXPECT_EQ(b.substr(24 + 44 + 80, 8), std::string(8, '\xFF'));                     // Cur[10]
  EXPECT_EQ(b[24 + 44 + 88 + 2], '\x01');                                           // Bool[2]
  // Dates start after 88 currency and 11 bool bytes and are stored as little-endian doubles.
  EXPECT_EQ(b.substr(24 + 44 + 88 + 11, 8), std::string("\0\0\0\0\0\0\0\x40", 8));  // 2.0

  tQpdStream s(b);
  TqpdGenericItem w;
  w.Load(s);
  EXPECT_TRUE(w.Equals(&e));
  EXPECT_EQ(w.Cur[10], -1);
  EXPECT_EQ(Cialo(w), b);
}

TEST(ElementOgolny, UcietyBlokNieJestBledemAleUcietyTekstJest) {
  tQpdMegaItem e;
  e.Int[3] = 5;
  e.MStr[250] = "koniec";
  e.MDate[0] = 3.0;
  const std::string b = Cialo(e);

  // Cut inside the first raw block after MStr: later fields stay zero, nothing raised.
  const size_t poTekstach = 253 + 250 * 2 + 2 + 6;
  tQpdStream s(b.substr(0, poTekstach + 10));
  tQpdMegaItem w;
  EXPECT_NO_THROW(w.Load(s));
  EXPECT_EQ(w.Int[3], 5);
  EXPECT_EQ(w.MStr[250], "koniec");
  // Ten bytes into the first raw block after the texts: the ints read whole, and the dates, which
  // come after the cut, stay zero.
  EXPECT_EQ(w.MDate[0], 0.0);

  // Cut three bytes before the end of "koniec", so a string is short of its stated length; that is
  // an error.
  tQpdStream s2(b.substr(0, poTekstach - 3));
  tQpdMegaItem w2;
  EXPECT_THROW(w2.Load(s2), BladOdczytuStrumienia);
}

TEST(ElementOgolny, EksportDomyslnegoElementu) {
  TqpdGenericItem e;
  // 55 fields (5 groups × 11) with empty values give 55 separators, one after each field.
  EXPECT_EQ(e.ExportString('\t'), std::string(55, '\t'));
  const std::string tytul = e.ExportTitleString('\t');
  EXPECT_TRUE(tytul.starts_with("s0\ts1\t"));
  EXPECT_TRUE(tytul.ends_with("\td9\td10\t"));
  EXPECT_EQ(std::count(tytul.begin(), tytul.end(), '\t'), 55);

  tQpdMegaItem m;
  EXPECT_TRUE(m.ExportTitleString(';').ends_with(";Md249;Md250;"));
  tQpdBigItem b;
  EXPECT_EQ(b.ExportString(';'), std::string(55 + 155, ';'));
}

TEST(ElementOgolny, EksportWartosci) {
  TqpdGenericItem e;
  e.Str[0] = "Kraków";
  e.Int[0] = -12;
  // Currency has four decimal places; export rounds it to two with a decimal comma, so 123456 →
  // "12,35".
  e.Cur[0] = 123456;  // 12.3456
  e.Bool[0] = true;
  // The 0.5 day fraction is noon; export shows only the date.
  e.Date[0] = KodujDate(2005, 3, 17) + 0.5;
  const std::string w = e.ExportString(';');
  EXPECT_TRUE(
      w.starts_with("Kraków;;;;;;;;;;;-12;;;;;;;;;;;12,35;;;;;;;;;;;tak;;;;;;;;;;;2005-03-17;"))
      << w;
}

TEST(ElementOgolny, KwotyWEksporcie) {
  // Trailing zeros are dropped and zero shows as empty. Halves go to the even cent: 150 (0.015)
  // and 250 (0.025) both give "0,02", and 50 (0.005) rounds to zero, so it shows as empty.
  const std::pair<int64_t, const char*> przypadki[] = {
      {0, ""},  {123456, "12,35"}, {10000, "1"},  {12300, "1,23"},     {-5000, "-0,5"},
      {50, ""}, {150, "0,02"},     {250, "0,02"}, {99999950, "10000"}, {-123456, "-12,35"},
  };
  for (const auto& [kwota, tekst] : przypadki) EXPECT_EQ(EksportKwoty(kwota), tekst) << kwota;
}

TEST(ElementOgolny, NormalizacjaLamaniaWierszy) {
  TqpdGenericItem e;
  std::string t = "a\r\nb";
  // With a tab separator, CR LF becomes '|'.
  e.NormalizeExportString(t, '\t');
  EXPECT_EQ(t, "a|b");
  t = "a\r\nb\nc";
  // With ';' as separator, CR LF becomes a tab, and a bare LF is left.
  e.NormalizeExportString(t, ';');
  EXPECT_EQ(t, "a\tb\nc");
}

TEST(ElementOgolny, RownoscIKopiowanie) {
  TqpdGenericItem a, b;
  a.Str[3] = cp("zażółć Kraków");
  b.Str[3] = cp("ZAŻÓŁĆ KRAKÓW");
  // Texts compare without regard to case, including Polish letters.
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_FALSE(a.Equals(nullptr));
  a.Date[1] = 1.0;
  b.Date[1] = 1.5;
  EXPECT_FALSE(a.Equals(&b));

  tQpdMegaItem m1, m2;
  m1.MInt[100] = 1;
  EXPECT_FALSE(m1.Equals(&m2));

  m2.Str[0] = "x";
  m2.CopyFrom(&m1);
  EXPECT_TRUE(m2.Equals(&m1));
  m2.MInt[5] = 9;
  // Copying from a plain item sets only the base fields and leaves the mega groups as they were.
  m2.CopyFrom(&a);  // a plain item: the mega groups stay
  EXPECT_EQ(m2.MInt[5], 9);
  EXPECT_EQ(m2.Str[3], a.Str[3]);
  // Copying from null empties the base fields and still leaves the mega groups.
  m2.CopyFrom(nullptr);
  EXPECT_TRUE(m2.Str[3].empty());
  EXPECT_EQ(m2.MInt[5], 9);
}

TEST(ElementOgolny, WlasnyPlik) {
  test::FolderTestowy folder;
  const std::string plik = (folder / "element.dat").string();
  TqpdGenericItem e;
  // A missing file gives false, and the item's current body (253 zero bytes) is written in its
  // place.
  EXPECT_FALSE(e.LoadFromFile(plik));  // missing: created with the current content
  EXPECT_EQ(test::CzytajPlik(plik), std::string(253, '\0'));

  e.Str[0] = "abc";
  ASSERT_TRUE(e.SaveToFile(plik));
  TqpdGenericItem w;
  ASSERT_TRUE(w.LoadFromFile(plik));
  EXPECT_EQ(w.Str[0], "abc");

  test::ZapiszPlik(plik, std::string("\x09\x00", 2));
  // Two bytes are too short for a body, so the load fails.
  EXPECT_FALSE(w.LoadFromFile(plik));
  EXPECT_EQ(test::CzytajPlik(plik).size(), 2u);  // an unreadable file is left alone
}

}  // namespace
}  // namespace drogowid
