#include "app/ui/TeMain.h"
#include "startup/Wejscia.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>

#include <cstdlib>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {
namespace {

class TeMainTest : public ::testing::Test {
 protected:
  test::FolderTestowy folder;
  test::ZegarTestowy zegar{KodujDate(2003, 1, 1) + 0.4};
  test::SkryptowanaInterakcja uzytkownik;
  ~TeMainTest() override { OdlaczWszystkieWejscia(); }
};

TEST_F(TeMainTest, DateLabelIsTodayInTheLongPolishForm) {
  TeMain okno;
  okno.show();
  EXPECT_EQ(okno.findChild<QLabel*>("lbData")->text(), DoQt(cp("środa, 1 stycznia 2003")));
  // A picture to look at: DROGOWID_ZRZUT=<file.png>.
  if (const char* zrzut = std::getenv("DROGOWID_ZRZUT")) okno.grab().save(zrzut);
}

TEST_F(TeMainTest, EntriesWaitForTheirHooks) {
  int nowySamochod = 0;
  PodlaczWejscie("qpdClickableLabel4", [&] { ++nowySamochod; });
  PodlaczWejscie("Dziennik1", [] {});
  TeMain okno;
  EXPECT_TRUE(okno.findChild<QWidget*>("qpdClickableLabel4")->isEnabled());
  EXPECT_FALSE(okno.findChild<QWidget*>("qpdClickableLabel2")->isEnabled());
  EXPECT_TRUE(okno.findChild<QAction*>("Dziennik1")->isEnabled());
  EXPECT_FALSE(okno.findChild<QAction*>("Edycjabazdanych1")->isEnabled());
  EXPECT_TRUE(okno.findChild<QAction*>("Zamknij1")->isEnabled());
  okno.Uruchom("qpdClickableLabel4");
  EXPECT_EQ(nowySamochod, 1);

  QStringList menu;
  for (QAction* a : okno.PopupMenu1()->actions()) menu << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(menu.join('|'),
            DoQt(cp("Edycja baz danych...|użytkownicy...|kontrahenci...|-|Dziennik...|&Terminy...|"
                    "Ewidencja przebiegu pojazdu (VAT)...|Kilometrówka...|-|"
                    "Opcje &kopii zapasowych...|Opcje &drukowania...|-|"
                    "&Automatyczna aktualizacja...|&Kontakt techniczny...|-|&O programie...|"
                    "&Zamów nasze programy...|-|Zamknij")));
}

TEST_F(TeMainTest, StartOptionSurvivesARestartAndOpensTheRegister) {
  int wykaz = 0;
  PodlaczWejscie("bWykazDelegacji", [&] { ++wykaz; });
  {
    TeMain okno;
    okno.show();
    QApplication::processEvents();
    EXPECT_EQ(wykaz, 0);
    okno.findChild<QCheckBox*>("cbStartPokaz")->setChecked(true);
  }
  TeMain okno;
  EXPECT_TRUE(okno.findChild<QCheckBox*>("cbStartPokaz")->isChecked());
  okno.show();
  QApplication::processEvents();
  EXPECT_EQ(wykaz, 1);
}

}  // namespace
}  // namespace drogowid
