#include "reports/UkladTabeli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "reports/GeometriaStrony.h"

namespace drogowid {
namespace {

int Suma(const std::vector<int>& s) {
  return std::accumulate(s.begin(), s.end(), 0);
}

TEST(UkladTabeliTest, KolumnyIKomorki) {
  const std::vector<std::string> wiersze = {"a|b|c|d", "x|y"};
  EXPECT_EQ(LiczbaKolumnTabeli(wiersze), 4);
  const auto k = KomorkiWiersza(wiersze[1], 4);
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(k[0], "x");
  EXPECT_EQ(k[1], "y");
  EXPECT_EQ(k[2], "");
  EXPECT_EQ(k[3], "");
  EXPECT_EQ(KomorkiWiersza("||c", 3)[2], "c");
}

TEST(UkladTabeliTest, RozciaganaKolumnaPrzejmujeNadmiar) {
  // 5 columns summing to 120 % of a 1000 wide body; the others take 60 %.
  const auto s = SzerokosciKolumn({150, 600, 150, 150, 150}, {}, 1000, 1, {});
  ASSERT_TRUE(s);
  EXPECT_EQ((*s)[1], 400);
  EXPECT_EQ(Suma(*s), 1000);
}

TEST(UkladTabeliTest, ZawezanieNieLamieSlow) {
  // 1200 wide on a 1000 body, column 0 fixed. The stretch column gives up 100 down to its
  // widest word (150); the other 100 come from columns 2 and 3 in proportion to their
  // room above their widest words (50 and 150); column 4 has none.
  std::bitset<NajwiecejKolumn> stale;
  stale.set(0);
  const auto s =
      SzerokosciKolumn({200, 250, 250, 250, 250}, {}, 1000, 1, stale, {200, 150, 200, 100, 250});
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, (std::vector<int>{200, 150, 225, 175, 250}));

  // Rounding leaves nothing over the body.
  const auto r = SzerokosciKolumn({101, 101, 101}, {}, 300, -1, {}, {0, 0, 0});
  ASSERT_TRUE(r);
  EXPECT_EQ(Suma(*r), 300);

  // Every column already at its widest word: only then do the columns outside the fixed
  // ones shrink alike, breaking words.
  const auto l = SzerokosciKolumn({300, 400, 400}, {}, 1000, -1, stale, {300, 400, 400});
  ASSERT_TRUE(l);
  EXPECT_EQ(*l, (std::vector<int>{300, 350, 350}));
}

TEST(UkladTabeliTest, WezszaTabelaWypelniaCialoRozciagana) {
  const auto s = SzerokosciKolumn({100, 100, 100}, {}, 1000, 2, {});
  ASSERT_TRUE(s);
  EXPECT_EQ((*s)[2], 800);
  const auto bez = SzerokosciKolumn({100, 100, 100}, {}, 1000, -1, {});
  EXPECT_EQ(Suma(*bez), 300);
}

TEST(UkladTabeliTest, ProcentyKolumn) {
  const auto s = SzerokosciKolumn({100, 100}, {25, -1}, 1000, -1, {});
  ASSERT_TRUE(s);
  EXPECT_EQ((*s)[0], 250);
  EXPECT_EQ((*s)[1], 100);
}

TEST(UkladTabeliTest, StaleKolumnySzerszeOdStronyOdmowa) {
  std::bitset<NajwiecejKolumn> stale;
  stale.set(0);
  stale.set(1);
  EXPECT_FALSE(SzerokosciKolumn({700, 700, 100}, {}, 1000, -1, stale));
  EXPECT_FALSE(SzerokosciKolumn({700, 700, 100}, {}, 1000, 2, stale));
}

// A gap goes to the columns other than the stretch and per-cent ones only while the page
// and the stretch column's room above its widest word pay for it; the widths that follow
// keep every minimum.
TEST(UkladTabeliTest, OdstepyKolumnTylkoGdyRozciaganaNieLamieSlow) {
  struct Przypadek {
    std::vector<int> naturalne, procenty;
    int w, rozciagana;
    std::vector<int> minimalne, dodane;
  };
  const Przypadek przypadki[] = {
      // room to spare: every column but the stretch one gets 10
      {{100, 300, 100}, {}, 1000, 1, {50, 200, 50}, {10, 0, 10}},
      // the stretch column gives 20 of its 100 above its widest word
      {{400, 300, 300}, {}, 1000, 1, {50, 200, 50}, {10, 0, 10}},
      // it would have to go below its widest word, or the others narrow: no gaps
      {{450, 300, 300}, {}, 1000, 1, {50, 290, 50}, {0, 0, 0}},
      // every column at its widest word: no gaps
      {{100, 300, 100}, {}, 410, 1, {100, 290, 100}, {0, 0, 0}},
      // a per-cent column keeps its share
      {{100, 100, 100}, {20}, 1000, 2, {}, {0, 10, 0}},
      // no stretch column: only when the table still fits
      {{495, 495}, {}, 1000, -1, {300, 300}, {0, 0}},
      {{400, 400}, {}, 1000, -1, {400, 400}, {10, 10}},
  };
  for (const auto& p : przypadki) {
    std::vector<int> naturalne = p.naturalne, minimalne = p.minimalne;
    const auto dodane = DodajOdstepyKolumn(naturalne, minimalne, p.procenty, p.w, p.rozciagana, 10);
    EXPECT_EQ(dodane, p.dodane);
    for (size_t j = 0; j < naturalne.size(); ++j)
      EXPECT_EQ(naturalne[j], p.naturalne[j] + p.dodane[j]);
    if (std::all_of(dodane.begin(), dodane.end(), [](int d) { return d == 0; })) continue;
    const auto s = SzerokosciKolumn(naturalne, p.procenty, p.w, p.rozciagana, {}, minimalne);
    ASSERT_TRUE(s);
    for (size_t j = 0; j < s->size(); ++j) {
      if (j >= p.procenty.size() || p.procenty[j] <= 0) {
        EXPECT_GE((*s)[j], minimalne[j]) << j;
      }
    }
  }
}

TEST(UkladTabeliTest, LinieKomorek) {
  const LinieTabeli wszystkie;
  const auto srodek = LinieKomorkiTabeli(1, 1, 3, 3, true, wszystkie);
  EXPECT_TRUE(srodek.lewa && srodek.prawa && srodek.gorna && srodek.dolna);
  const auto bez = LinieKomorkiTabeli(1, 1, 3, 3, false, wszystkie);
  EXPECT_FALSE(bez.lewa || bez.prawa || bez.gorna || bez.dolna);
  // The outer lines ignore the cells without lines.
  const auto rog = LinieKomorkiTabeli(0, 2, 3, 3, false, wszystkie);
  EXPECT_TRUE(rog.lewa && rog.dolna);
  EXPECT_FALSE(rog.prawa || rog.gorna);
}

TEST(GeometriaStronyTest, Drukarka600DpiWPodgladzie) {
  MetrykiDrukarki a4;
  a4.ppiX = a4.ppiY = 600;
  a4.fizycznaX = 4960;
  a4.fizycznaY = 7016;
  a4.offsetX = a4.offsetY = 94;  // 4 mm strips
  a4.drukowanaX = 4960 - 188;
  a4.drukowanaY = 7016 - 188;
  EXPECT_DOUBLE_EQ(SkalaPodgladu(600), 0.16);
  const MetrykiDrukarki p = MetrykiPodgladu(a4);
  EXPECT_EQ(p.fizycznaX, 794);
  EXPECT_EQ(p.fizycznaY, 1123);
  EXPECT_EQ(p.ppiX, 96);

  // A plain report: half an inch all round.
  const Geometria z = ObliczGeometrie(a4, RodzajMarginesow::Zwykle, {}, false, false);
  EXPECT_EQ(z.marginesy, (Prostokat{300, 300, 300, 300}));
  EXPECT_EQ(z.obszar.lewo, 300 - 94);

  // The margin settings: from the sheet's edges whatever the offset.
  const Geometria u =
      ObliczGeometrie(a4, RodzajMarginesow::Ustawienia, {25, 15, 25, 15}, false, true);
  EXPECT_EQ(u.marginesy.lewo, MmNaPiksele(250, 600));
  EXPECT_EQ(u.obszar.lewo + a4.offsetX, MmNaPiksele(250, 600));
  EXPECT_EQ(u.obszar.prawo, a4.fizycznaX - MmNaPiksele(150, 600) - a4.offsetX);
  EXPECT_EQ(u.strona, (Prostokat{-94, -94, 4960 - 94, 7016 - 94}));

  // A setting below the strip is raised to the strip.
  const Geometria m = ObliczGeometrie(a4, RodzajMarginesow::Ustawienia, {1, 1, 1, 1}, false, false);
  EXPECT_EQ(m.marginesy, (Prostokat{94, 94, 94, 94}));
  // An office form gets 0.8 inch on the left.
  const Geometria b = ObliczGeometrie(a4, RodzajMarginesow::Ustawienia, {1, 1, 1, 1}, false, true);
  EXPECT_EQ(b.marginesy.lewo, 480);
  // Ignoring the settings raises nothing.
  const Geometria i =
      ObliczGeometrie(a4, RodzajMarginesow::Ustawienia, {25, 15, 25, 15}, true, true);
  EXPECT_EQ(i.marginesy, (Prostokat{94, 94, 94, 94}));
}

}  // namespace
}  // namespace drogowid
