// The question about a record changed in two places, in its real window: while it is
// open the file is not locked, so another program saves meanwhile without waiting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ui/InterakcjaQt.h"
#include "app/ui/TqpdSelectForm.h"
#include "base/Interakcja.h"
#include "store/BlokadaZapisu.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"
#include "store/RejestrKlas.h"
#include "support/Srodowisko.h"
#include "widgets/ui/TqpdHTMListbox.h"

namespace drogowid {
namespace {

void Dodaj(tQpdList& l, const std::string& nazwa, int km) {
  auto r = std::make_unique<TqpdGenericItem>();
  r->Str[1] = nazwa;
  r->Int[1] = km;
  l.Add(std::move(r));
}

int Km(tQpdList& l, int i) {
  return static_cast<TqpdGenericItem*>(l.Get(i))->Int[1];
}

TEST(PytanieScalenia, OknoPytaniaNieTrzymaBlokady) {
  RejestrujKlasyMagazynu();
  test::FolderTestowy folder;
  InterakcjaQt interakcja;
  UstawUzytkownika(&interakcja);
  const std::string plik = (folder / "tabela.dat").string();
  {
    tQpdGenericLIst l;
    Dodaj(l, "a", 10);
    Dodaj(l, "b", 10);
    ASSERT_TRUE(l.SaveToFile(plik, false));
  }
  tQpdGenericLIst tutaj, tam;
  ASSERT_TRUE(tutaj.LoadFromFile(plik, false));
  ASSERT_TRUE(tam.LoadFromFile(plik, false));
  static_cast<TqpdGenericItem*>(tam.Get(0))->Int[1] = 50;
  ASSERT_TRUE(tam.SaveToFile(plik, false));
  static_cast<TqpdGenericItem*>(tutaj.Get(0))->Int[1] = 70;

  bool zapytano = false;
  QTimer::singleShot(0, [&] {
    auto* okno = qobject_cast<TqpdSelectForm*>(QApplication::activeModalWidget());
    ASSERT_NE(okno, nullptr);
    zapytano = true;
    EXPECT_FALSE(std::filesystem::exists(PlikBlokady(plik)));
    // A third program saves while the question is open, at once.
    tQpdGenericLIst trzeci;
    EXPECT_TRUE(trzeci.LoadFromFile(plik, false));
    Dodaj(trzeci, "c", 10);
    EXPECT_TRUE(trzeci.SaveToFile(plik, false));
    okno->Lista()->UstawIndeks(0);  // keep my version
    okno->Akceptuj();
  });
  QObject straz;  // a question left open fails the test instead of hanging it
  QTimer::singleShot(5000, &straz, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  EXPECT_TRUE(tutaj.SaveToFile(plik, false));
  EXPECT_TRUE(zapytano);
  tQpdGenericLIst zPliku;
  ASSERT_TRUE(zPliku.LoadFromFile(plik, false));
  ASSERT_EQ(zPliku.N(), 3);
  EXPECT_EQ(Km(zPliku, 0), 70);
  EXPECT_EQ(static_cast<TqpdGenericItem*>(zPliku.Get(2))->Str[1], "c");
  EXPECT_FALSE(std::filesystem::exists(PlikBlokady(plik)));
  UstawUzytkownika(nullptr);
}

}  // namespace
}  // namespace drogowid
