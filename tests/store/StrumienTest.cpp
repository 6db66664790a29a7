#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

#include "store/QpdStream.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace {

std::string Zapisany(const std::string& tekst) {
  tQpdStream s;
  s.WriteString(tekst);
  return s.Bajty();
}

TEST(Strumien, LiczbyMalymKoncem) {
  tQpdStream s;
  s.WriteInt16(-2);
  s.WriteInt32(0x01020304);
  s.WriteInt64(123456);  // 12.3456 zł
  s.WriteDouble(1.5);
  s.WriteBool(true);
  EXPECT_EQ(s.Bajty(), std::string("\xFE\xFF\x04\x03\x02\x01\x40\xE2\x01\x00\x00\x00\x00\x00"
                                   "\x00\x00\x00\x00\x00\x00\xF8\x3F\x01",
                                   23));
  s.Seek(0);
  EXPECT_EQ(s.ReadInt16(), -2);
  EXPECT_EQ(s.ReadInt32(), 0x01020304);
  EXPECT_EQ(s.ReadInt64(), 123456);
  EXPECT_EQ(s.ReadDouble(), 1.5);
  EXPECT_TRUE(s.ReadBool());
  EXPECT_THROW(s.ReadByte(), BladOdczytuStrumienia);
}

TEST(Strumien, TekstyKrotkieIDlugie) {
  EXPECT_EQ(Zapisany(""), std::string(2, '\0'));
  EXPECT_EQ(Zapisany("abc"), std::string("\x03\x00"
                                         "abc",
                                         5));
  EXPECT_EQ(Zapisany(std::string("ab\0cd", 5)), std::string("\x02\x00"
                                                            "ab",
                                                            4));

  const std::string graniczny(30000, 'x');
  const std::string b1 = Zapisany(graniczny);
  ASSERT_EQ(b1.size(), 2u + 30000);
  EXPECT_EQ(b1.substr(0, 2), "\x30\x75");

  const std::string dlugi(30001, 'y');
  const std::string b2 = Zapisany(dlugi);
  ASSERT_EQ(b2.size(), 2u + 4 + 30001);
  EXPECT_EQ(b2.substr(0, 6), std::string("\xFF\xFF\x31\x75\x00\x00", 6));

  for (const auto* t : {&graniczny, &dlugi}) {
    tQpdStream s(Zapisany(*t));
    EXPECT_EQ(s.ReadString(), *t);
    EXPECT_EQ(s.Pozostalo(), 0u);
  }
}

TEST(Strumien, DlugoscZeroLubUjemnaToPustyTekst) {
  for (const char* dlugosc : {"\x00\x00", "\xFB\xFF", "\x00\x80"}) {  // 0, -5, -32768
    tQpdStream s(std::string(dlugosc, 2) + "zz");
    EXPECT_EQ(s.ReadString(), "");
    EXPECT_EQ(s.Position(), 2u);
  }
  tQpdStream s(std::string("\x00\x00", 2));
  EXPECT_EQ(s.ReadPChar(), nullptr);
}

TEST(Strumien, DlugoscKrotkaDoMaksimum) {
  const std::string t(32767, 'k');
  tQpdStream s(std::string("\xFF\x7F", 2) + t);
  auto c = s.ReadPChar();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(std::string(c.get()), t);
}

TEST(Strumien, UszkodzonyTekstToBladOdczytu) {
  const std::string przypadki[] = {
      std::string("\x05\x00"
                  "abc",
                  5),  // shorter than its length
      std::string("\xFF\xFF\xFF\xFF\xFF\x7F"
                  "a",
                  7),  // 2 GB promised
      std::string("\xFF\xFF\xFE\xFF\xFF\xFF"
                  "a",
                  7),                  // negative long length
      std::string("\xFF\xFF\x01", 3),  // long length itself cut
      std::string("\x01", 1),          // length cut
  };
  for (const auto& b : przypadki) {
    tQpdStream s(b);
    EXPECT_THROW(s.ReadString(), BladOdczytuStrumienia) << testing::PrintToString(b);
  }
}

TEST(Strumien, BlokUcietyZostawiaResztePoStaremu) {
  std::array<int32_t, 3> blok{7, 0x07070707, 7};
  tQpdStream s(std::string("\x01\x00\x00\x00\x02\x00", 6));
  s.ReadBlock(std::span<int32_t>(blok));
  // The third element untouched, the second only in its low bytes.
  EXPECT_EQ(blok[0], 1);
  EXPECT_EQ(blok[1], 0x07070002);
  EXPECT_EQ(blok[2], 7);
  EXPECT_EQ(s.Pozostalo(), 0u);
}

TEST(Strumien, ZapisDoUjsciaWKawalkach) {
  struct Zbior : Ujscie {
    std::string bajty;
    int wywolania = 0;
    void Zapisz(const char* b, size_t n) override {
      bajty.append(b, n);
      ++wywolania;
    }
    void Zakoncz() override {}
  } zbior;
  tQpdStream s(zbior);
  std::string oczekiwane;
  for (int i = 0; i < 200000; ++i) {
    const std::string t(static_cast<size_t>(i % 40), static_cast<char>('a' + i % 26));
    s.WriteString(t);
    tQpdStream wzor;
    wzor.WriteString(t);
    oczekiwane += wzor.Bajty();
  }
  const std::string duzy(3 << 20, 'D');  // larger than one piece: passed on whole
  s.Write(duzy);
  oczekiwane += duzy;
  s.WriteInt32(7);
  oczekiwane += std::string("\x07\0\0\0", 4);
  s.Oproznij();
  EXPECT_EQ(s.Size(), oczekiwane.size());
  EXPECT_TRUE(zbior.bajty == oczekiwane);
  EXPECT_LT(zbior.wywolania, 20);
}

}  // namespace
}  // namespace drogowid
