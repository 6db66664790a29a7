#include "base/Kodowanie.h"

#include <gtest/gtest.h>

namespace drogowid {
namespace {

TEST(Kodowanie, EveryByteSurvivesTheRoundTrip) {
  std::string wszystkie;
  for (int b = 0; b < 256; ++b) wszystkie += static_cast<char>(b);
  const auto wrocone = Utf8NaCp1250(Cp1250NaUtf8(wszystkie));
  ASSERT_TRUE(wrocone.has_value());
  EXPECT_EQ(*wrocone, wszystkie);
}

TEST(Kodowanie, PolishLettersAndRefusals) {
  EXPECT_EQ(cp("zażółć gęślą jaźń ZAŻÓŁĆ"),
            "za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 ZA\xAF\xD3\xA3\xC6");
  EXPECT_EQ(Cp1250NaUtf8("\x80\x81"), "€\xC2\x81");  // unassigned byte: C1 code point
  std::string zly;
  EXPECT_FALSE(Utf8NaCp1250("ok 漢字", &zly).has_value());
  EXPECT_EQ(zly, "漢");
  EXPECT_FALSE(Utf8NaCp1250("\xC5").has_value());  // truncated sequence
  EXPECT_THROW(cp("→"), std::logic_error);
}

}  // namespace
}  // namespace drogowid
