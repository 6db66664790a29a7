// A window showing a table refills with what another program saved, but nothing is
// taken in while another window (an editor) is open above it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <memory>
#include <string>

#include "store/OdswiezanieTabel.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"
#include "store/RejestrKlas.h"
#include "support/Srodowisko.h"
#include "widgets/ui/OdswiezanieOkien.h"

namespace drogowid {
namespace {

void Dodaj(tQpdList& l, const std::string& nazwa) {
  auto r = std::make_unique<TqpdGenericItem>();
  r->Str[1] = nazwa;
  l.Add(std::move(r));
}

std::string Nazwy(tQpdList& l) {
  std::string t;
  for (int i = 0; i < l.N(); ++i) t += static_cast<TqpdGenericItem*>(l.Get(i))->Str[1] + ",";
  return t;
}

TEST(OdswiezanieOkien, OknoNaWierzchuOdswiezaInneCzeka) {
  RejestrujKlasyMagazynu();
  test::FolderTestowy folder;
  const std::string plik = (folder / "tabela.dat").string();
  {
    tQpdGenericLIst l;
    Dodaj(l, "a");
    ASSERT_TRUE(l.SaveToFile(plik, false));
  }
  tQpdGenericLIst tutaj, inny;
  ASSERT_TRUE(tutaj.LoadFromFile(plik, false));
  ASSERT_TRUE(inny.LoadFromFile(plik, false));
  OpenLists().push_back(&tutaj);

  QDialog okno;
  int wypelnienia = 0;
  {
    OdswiezanieOkna odswiezanie(&okno, [&] { ++wypelnienia; });
    okno.setModal(true);
    okno.show();
    QApplication::processEvents();
    EXPECT_FALSE(OdswiezTabeleTeraz());  // nothing new
    Dodaj(inny, "b");
    ASSERT_TRUE(inny.SaveToFile(plik, false));
    EXPECT_TRUE(OdswiezTabeleTeraz());
    EXPECT_EQ(wypelnienia, 1);
    EXPECT_EQ(Nazwy(tutaj), "a,b,");

    // An editor on top: the file's news wait.
    QDialog edytor(&okno);
    edytor.setModal(true);
    edytor.show();
    QApplication::processEvents();
    Dodaj(inny, "c");
    ASSERT_TRUE(inny.SaveToFile(plik, false));
    EXPECT_FALSE(OdswiezTabeleTeraz());
    EXPECT_EQ(Nazwy(tutaj), "a,b,");
    edytor.hide();
    QApplication::processEvents();
    EXPECT_TRUE(OdswiezTabeleTeraz());
    EXPECT_EQ(Nazwy(tutaj), "a,b,c,");
    EXPECT_EQ(wypelnienia, 2);
  }
  // The window is gone: nobody is told any more.
  Dodaj(inny, "d");
  ASSERT_TRUE(inny.SaveToFile(plik, false));
  okno.hide();
  QApplication::processEvents();
  EXPECT_TRUE(OdswiezTabeleTeraz());
  EXPECT_EQ(wypelnienia, 2);
  // Saved here: what was taken in is not written twice.
  ASSERT_TRUE(tutaj.SaveToFile(plik, false));
  tQpdGenericLIst zPliku;
  ASSERT_TRUE(zPliku.LoadFromFile(plik, false));
  EXPECT_EQ(Nazwy(zPliku), "a,b,c,d,");
  OpenLists().pop_back();
}

}  // namespace
}  // namespace drogowid
