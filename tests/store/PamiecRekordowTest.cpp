// How records hold their memory: texts only for the elements that have one, records of
// a large file and their texts' characters in the load's blocks, given back when the
// last record goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "store/GrupaTekstow.h"
#include "store/PulaPamieci.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"

namespace drogowid {
namespace {

TEST(GrupaTekstow, ZachowujeSieJakTablicaNapisow) {
  GrupaTekstow<11> g;
  const GrupaTekstow<11>& staly = g;
  EXPECT_TRUE(staly[3].empty());
  g[1] = "Kraków";
  g[10] += std::string(40, 'x');  // longer than a string holds in itself
  std::string& r = g[1];
  g[2] = "b";
  r += "-Tarnów";  // a reference stays valid while other elements change
  EXPECT_EQ(staly[1], "Kraków-Tarnów");
  EXPECT_EQ(g.size(), 11u);

  GrupaTekstow<11> kopia = g;
  EXPECT_TRUE(kopia == g);
  kopia[2].clear();
  EXPECT_FALSE(kopia == g);
  g = kopia;  // element by element: `r` still names g[1]
  r = "x";
  EXPECT_EQ(staly[1], "x");
  EXPECT_EQ(staly[2], "");

  std::string razem;
  for (const std::string& t : staly) razem += t + "|";
  EXPECT_EQ(razem, "|x|||||||||" + std::string(40, 'x') + "|");
  g = {};
  for (const std::string& t : staly) EXPECT_TRUE(t.empty());
  EXPECT_THROW(g.at(11), std::out_of_range);
}

TEST(PulaWczytywania, MalyOdczytNieTworzyBlokow) {
  const size_t przed = PulaWczytywania::Zajete();
  {
    PulaWczytywania pula(1000);
    auto e = std::make_unique<TqpdGenericItem>();
    e->Str[0] = "a";
    EXPECT_EQ(PulaWczytywania::Zajete(), przed);
  }
  EXPECT_EQ(PulaWczytywania::Zajete(), przed);
}

// A list body of n generic items, each with a few texts.
std::string DuzaLista(int n) {
  tQpdList l;
  for (int i = 0; i < n; ++i) {
    auto e = std::make_unique<TqpdGenericItem>();
    e->Str[1] = "Wyjazd do klienta nr " + std::to_string(i);
    e->Str[4] = "Radom";
    e->Int[1] = i;
    l.Add(std::move(e));
  }
  tQpdStream s;
  l.WriteToStream(s);
  return s.Zabierz();
}

TEST(PulaWczytywania, DuzyPlikWBlokachOddanychZOstatnimRekordem) {
  const std::string bajty = DuzaLista(8000);  // about 2.2 MB
  ASSERT_GT(bajty.size(), PulaWczytywania::ProgWielkosci);
  const size_t przed = PulaWczytywania::Zajete();
  auto lista = std::make_unique<tQpdList>();
  tQpdStream s(bajty);
  lista->ReadFromStream(s);
  const size_t zajete = PulaWczytywania::Zajete() - przed;
  // The records, their texts and nothing much more: the untouched end of a block
  // went back when the load ended.
  EXPECT_GT(zajete, 0u);
  EXPECT_LE(zajete, 2 * bajty.size() + (size_t{2} << 20));

  // Records from the blocks and from the heap live side by side in one list.
  lista->Delete(0);
  auto nowy = std::make_unique<TqpdGenericItem>();
  nowy->Str[1] = "Wyjazd do klienta nr 0";
  nowy->Str[4] = "Radom";
  lista->Insert(0, nowy.release());
  dynamic_cast<TqpdGenericItem&>(*lista->Get(5)).Str[7] = std::string(100, 'z');
  dynamic_cast<TqpdGenericItem&>(*lista->Get(5)).Str[7].clear();
  tQpdStream znowu;
  lista->WriteToStream(znowu);
  EXPECT_TRUE(znowu.Bajty() == bajty);

  // The last records go on another thread; the blocks go back with them.
  std::thread([&] { lista.reset(); }).join();
  EXPECT_EQ(PulaWczytywania::Zajete(), przed);
}

}  // namespace
}  // namespace drogowid
