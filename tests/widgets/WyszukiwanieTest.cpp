/*
 * Tests the item search. ZnajdzPozycje matches a text against the items' plain text, with tags
 * dropped, entities decoded and case ignored, and gives the index or -1. When objects are passed,
 * it also searches the export line of generic items. WyszukajPozycje asks for the text, offering
 * the last one searched, remembers a non-empty answer and raises when nothing matches.
 */
#include "widgets/Wyszukiwanie.h"

#include <gtest/gtest.h>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/QpdGenericItem.h"
#include "support/SkryptowanaInterakcja.h"

namespace drogowid {
namespace {

// The third item holds an entity, so "& syn" must match the decoded text while "amp" must not.
const std::vector<std::string> kPozycje = {cp("<b>Kowalski</b> Jan"), cp("<b>Nowak</b> Ewa"),
                                           cp("Żak &amp; syn")};

TEST(Wyszukiwanie, FindsInTextsIgnoringCaseAndTags) {
  struct Przypadek {
    const char* szukany;
    int indeks;
  } przypadki[] = {
      {"nowak", 1},       {"ŻAK", 2}, {"& syn", 2},
      {"jan", 0},         {"b", -1},  // "<b>" is a tag, not text
      {"amp", -1},                    // nor is an entity
      {"Malinowski", -1},
  };
  // Each case prints its search text when it fails.
  for (const auto& p : przypadki)
    EXPECT_EQ(ZnajdzPozycje(kPozycje, {}, cp(p.szukany)), p.indeks) << p.szukany;
}

TEST(Wyszukiwanie, FindsInTheExportLineOfAGenericItemOnly) {
  TqpdGenericItem karta;
  karta.Str[3] = "PL61109010140000071219812874";
  tQpdObject zwykly;
  // Only the generic item at index 2 has an export line with the number; the plain object and the
  // null entry give no match.
  const std::vector<const TObject*> obiekty = {&zwykly, nullptr, &karta};
  EXPECT_EQ(ZnajdzPozycje(kPozycje, obiekty, "71219812874"), 2);
  EXPECT_EQ(ZnajdzPozycje(kPozycje, {}, "71219812874"), -1);  // the list box: texts only
}

TEST(Wyszukiwanie, AsksWithTheLastTextAndRaisesWhenNothingFound) {
  test::SkryptowanaInterakcja u;
  OstatnioSzukanyTekst() = cp("poprzedni");
  // The scripted answers are used in order: a hit, an empty answer, a cancel, then a text that
  // matches nothing.
  u.teksty = {cp("EWA"), std::string(), std::nullopt, cp("xyz")};

  EXPECT_EQ(WyszukajPozycje(kPozycje, {}), 1);
  ASSERT_EQ(u.zachetyTekstow.size(), 1u);
  EXPECT_EQ(u.zachetyTekstow[0], cp("Podaj szukany ciąg znaków"));
  EXPECT_EQ(OstatnioSzukanyTekst(), cp("EWA"));

  // Neither the empty answer nor the cancel replaces the remembered "EWA".
  EXPECT_EQ(WyszukajPozycje(kPozycje, {}), std::nullopt);  // empty answer: nothing
  EXPECT_EQ(WyszukajPozycje(kPozycje, {}), std::nullopt);  // cancelled: no search again
  EXPECT_EQ(OstatnioSzukanyTekst(), cp("EWA"));
  try {
    WyszukajPozycje(kPozycje, {});
    FAIL() << "nothing found must raise";
  } catch (const Wyjatek& w) {
    EXPECT_EQ(w.Komunikat(), cp("%Nic nie znalazłem!"));
  }
}

}  // namespace
}  // namespace drogowid
