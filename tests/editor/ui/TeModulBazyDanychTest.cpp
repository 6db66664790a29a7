#include "editor/ui/TeModulBazyDanych.h"

#include <gtest/gtest.h>
#include <QMenu>

#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"
#include "store/RodzajeTabel.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdHtmlLabel.h"
#include "widgets/ui/TqpdTabSetFlat.h"

namespace drogowid {
namespace {

TEST(TeModulBazyDanych, ZakladkiOpisyIPolecenia) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja user;
  tQpdGenericLIst kontrahenci;
  kontrahenci.Kind = tts_Kontrahenci;
  kontrahenci.FileName = DataFolder() + "Kontrahenci.dat";
  OpenLists().push_back(&kontrahenci);
  kontrahenci.Add(std::make_unique<tQpdItem>());

  TeModulBazyDanych okno;
  EXPECT_EQ(okno.windowTitle(), QString::fromUtf8("Wewnętrzne bazy danych"));
  ASSERT_EQ(okno.Zakladki()->count(), 6);
  EXPECT_EQ(okno.Zakladki()->tabText(2), QStringLiteral("Dziennik Blankora"));
  EXPECT_TRUE(
      okno.Opisy()[zKontrahenci]->text().startsWith(QStringLiteral("baza zawiera 1 pozycji<br>")));
  EXPECT_EQ(okno.Opisy()[zUzytkownicy]->text(), QStringLiteral("baza danych nie jest otwarta"));
  // The postal codes carry no editing and no clearing; the tools menu has its five items.
  EXPECT_EQ(okno.findChildren<TqpdClickableLabel*>(QStringLiteral("bEdycja")).size(), 5);
  EXPECT_EQ(okno.findChildren<TqpdClickableLabel*>(QStringLiteral("bWyczysc")).size(), 3);
  EXPECT_EQ(okno.MenuInneNarzedzia()->actions().size(), 6);
  EXPECT_EQ(okno.MenuInneNarzedzia()->actions()[1]->text(),
            QString::fromUtf8("Użyj wspólnego folderu danych…"));

  // A command refreshes the descriptions; its stop is shown, the window stays.
  kontrahenci.Add(std::make_unique<tQpdItem>());
  EXPECT_EQ(okno.findChildren<TqpdClickableLabel*>(QStringLiteral("bEksport")).size(), 6);
  auto* strona = okno.findChild<QWidget*>(QStringLiteral("ts%1").arg(zKontrahenci));
  ASSERT_NE(strona, nullptr);
  strona->findChild<TqpdClickableLabel*>(QStringLiteral("bEksport"))->Nacisnij();
  ASSERT_EQ(user.pokazaneKomunikaty.size(), 1u);
  EXPECT_NE(Cp1250NaUtf8(user.pokazaneKomunikaty[0].tresc).find("Nie wybrano lokalizacji."),
            std::string::npos)
      << Cp1250NaUtf8(user.pokazaneKomunikaty[0].tresc) << "|"
      << Cp1250NaUtf8(user.pokazaneKomunikaty[0].tytul);
  EXPECT_TRUE(okno.Opisy()[zKontrahenci]->text().startsWith(QStringLiteral("baza zawiera 2")));
}

}  // namespace
}  // namespace drogowid
