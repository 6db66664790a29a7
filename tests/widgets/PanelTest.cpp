/*
 * Checks the panel state helpers. PanelOtwarty counts a panel as open only when its height is
 * above five and both flags are set. PrzelaczPanel collapses a panel to 1 pixel, keeping its
 * height in znacznik, and reopens it to exactly that height. Rozjasnij lightens each colour
 * channel by 5 per cent.
 */
#include "widgets/Panel.h"

#include <gtest/gtest.h>

namespace drogowid {
namespace {

TEST(Panel, OpenNeedsHeightAboveFiveEnabledAndVisible) {
  EXPECT_TRUE(PanelOtwarty({6, 0, 0, true, true}));
  // The limit is strict: a height of exactly 5 counts as closed.
  EXPECT_FALSE(PanelOtwarty({5, 0, 0, true, true}));
  EXPECT_FALSE(PanelOtwarty({80, 0, 0, false, true}));
  EXPECT_FALSE(PanelOtwarty({80, 0, 0, true, false}));
}

TEST(Panel, CollapseAndReopenRestoreTheHeightExactly) {
  StanPanelu p{87, 0, 0x123456, true, true};
  PrzelaczPanel(p, 0xC0C0C0);
  EXPECT_EQ(p.wysokosc, 1);
  EXPECT_EQ(p.znacznik, 87);
  EXPECT_EQ(p.kolor, 0xC0C0C0u);  // the parent's colour
  // The second toggle restores 87 from znacznik and lightens the parent's colour, so each 0xC0
  // channel becomes 0xCA.
  PrzelaczPanel(p, 0xC0C0C0);
  EXPECT_EQ(p.wysokosc, 87);
  EXPECT_EQ(p.kolor, 0xCACACAu);  // 192 * 1.05 = 201.6
}

TEST(Panel, DisabledPanelAtFullHeightKeepsItsHeight) {
  // With the first flag clear, the toggle leaves the full height alone.
  StanPanelu p{87, 0, 0, false, true};
  PrzelaczPanel(p, 0x808080);
  EXPECT_EQ(p.wysokosc, 87);
}

TEST(Panel, LighterColourIsRoundedAndCapped) {
  EXPECT_EQ(Rozjasnij(0xF50A01), 0xFF0B01u);  // 257.25 -> 255, 10.5 -> 11 (half away), 1.05 -> 1
  EXPECT_EQ(Rozjasnij(0x000000), 0x000000u);
}

}  // namespace
}  // namespace drogowid
