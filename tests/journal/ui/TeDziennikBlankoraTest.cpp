#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "journal/Dziennik.h"
#include "journal/ui/DziennikOkna.h"
#include "journal/ui/TeDziennikBlankora.h"
#include "journal/ui/TeEdycjaDziennikItem.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "widgets/ui/PoleDaty.h"
#include "widgets/ui/TqpdHTMListbox.h"
#include "widgets/ui/TqpdHtmlGrid.h"
#include "widgets/ui/TqpdHtmlLabel.h"

namespace drogowid {
namespace {

std::unique_ptr<TDziennikItem> Wpis(int rodzaj, double data, const char* tresc) {
  auto w = std::make_unique<TDziennikItem>();
  w->Int[0] = rodzaj;
  w->Date[0] = data;
  w->Str[2] = cp(tresc);
  w->Odbiorca.Nazwa = cp("Odbiorca Sp. z o.o.");
  return w;
}

class OknoDziennikaUi : public testing::Test {
 protected:
  void SetUp() override {
    lista.FileName = (folder / "Dziennik Blankora.dat").string();
    lista.Add(Wpis(7, KodujDate(2024, 3, 18), "Wpłata do kasy"));
    lista.Add(Wpis(0, KodujDate(2024, 3, 10), "Czynsz"));
    lista.Add(Wpis(10, KodujDate(2024, 3, 2), "Faktura"));
  }
  test::FolderTestowy folder;
  test::ZegarTestowy zegar{KodujDate(2024, 3, 20) + 0.5};
  test::SkryptowanaInterakcja user;
  tQpdGenericLIst lista;
};

TEST_F(OknoDziennikaUi, FiltryOdswiezajaListeIPodglad) {
  TeDziennikBlankora okno(lista);
  EXPECT_EQ(okno.windowTitle(), QStringLiteral("Dziennik Blankora"));
  EXPECT_EQ(okno.deDziennikOd->text(), QStringLiteral("1-03-2024"));
  EXPECT_EQ(okno.sgDZiennik->Wiersze(), 4);
  EXPECT_EQ(okno.sgDZiennik->Komorka(7, 0), QString::fromUtf8("tytułem"));
  EXPECT_TRUE(okno.lbSuma->text().contains(QStringLiteral("<b>3</b> druki")));

  okno.cbKasowe->setChecked(true);
  EXPECT_EQ(okno.sgDZiennik->Wiersze(), 2);
  EXPECT_EQ(okno.sgDZiennik->Komorka(7, 1), QString::fromUtf8("Wpłata do kasy"));
  okno.cbKasowe->setChecked(false);
  okno.eWTresci->setText(QStringLiteral("czyn"));
  ASSERT_EQ(okno.sgDZiennik->Wiersze(), 2);

  okno.sgDZiennik->UstawWiersz(1);
  okno.sgDZiennikClick();
  EXPECT_EQ(okno.Logika().WybranyWpis(), lista.Get(1));
  ASSERT_GE(okno.lbZawartosc->Ilosc(), 4);
  EXPECT_EQ(okno.lbZawartosc->Tekst(3), QString::fromUtf8("tytułem:<br>Czynsz"));
  // The transfer can be marked: the menu shows the entry.
  okno.PopupMenu1->popup(QPoint(0, 0));
  EXPECT_TRUE(okno.ZaznaczZbiorowke->isVisible());
  okno.PopupMenu1->hide();

  okno.eWTresci->setText(QStringLiteral("nic takiego"));
  EXPECT_EQ(okno.sgDZiennik->Wiersze(), 2);  // the one empty row
  EXPECT_TRUE(okno.lbSuma->text().startsWith(QString::fromUtf8("Nie znalazłem")));
  EXPECT_EQ(okno.lbZawartosc->Tekst(0), QString::fromUtf8("(podgląd)"));

  // "drukowane od" takes the day typed, not the first of its month; a day that does not
  // exist is refused naming the field, the list as it was.
  okno.eWTresci->clear();
  okno.deDziennikOd->setText(QStringLiteral("15-03-2024"));
  emit okno.deDziennikOd->editingFinished();
  EXPECT_EQ(okno.Logika().deDziennikOd, KodujDate(2024, 3, 15));
  EXPECT_EQ(okno.sgDZiennik->Wiersze(), 2);  // the entry of 18 March
  okno.deDziennikOd->setText(QStringLiteral("31-02-2024"));
  emit okno.deDziennikOd->editingFinished();
  EXPECT_EQ(okno.Logika().deDziennikOd, KodujDate(2024, 3, 15));
  ASSERT_FALSE(user.pokazaneKomunikaty.empty());
  EXPECT_NE(Cp1250NaUtf8(user.pokazaneKomunikaty.back().tresc).find("drukowane od"),
            std::string::npos);
}

TEST_F(OknoDziennikaUi, EdycjaWpisuWOknie) {
  auto* wpis = dynamic_cast<TDziennikItem*>(lista.Get(0));
  wpis->Date[0] += 0.25;  // printed at 6:00
  QTimer::singleShot(0, [] {
    auto* okno = qobject_cast<TeEdycjaDziennikItem*>(QApplication::activeModalWidget());
    ASSERT_NE(okno, nullptr);
    EXPECT_EQ(okno->windowTitle(), QString::fromUtf8("Edytuj wpis Dziennika Blankora"));
    okno->eTresc->setText(QString::fromUtf8("Zmieniona treść"));
    okno->cbPotwierdzony->setChecked(true);
    okno->bOK->click();
  });
  EXPECT_TRUE(PokazEdycjeWpisuDziennika(*wpis));
  EXPECT_EQ(wpis->Tresc(), cp("Zmieniona treść"));
  EXPECT_TRUE(wpis->Bool[7]);
  EXPECT_EQ(wpis->Data(), KodujDate(2024, 3, 18) + 0.25);

  QTimer::singleShot(0, [] {
    auto* okno = qobject_cast<TeEdycjaDziennikItem*>(QApplication::activeModalWidget());
    ASSERT_NE(okno, nullptr);
    okno->eTresc->setText(QStringLiteral("inna"));
    okno->bAnuluj->click();
  });
  EXPECT_FALSE(PokazEdycjeWpisuDziennika(*wpis));
  EXPECT_EQ(wpis->Tresc(), cp("Zmieniona treść"));

  // A day that does not exist stops OK naming the field, the window stays open and the
  // entry keeps its day; one typed in another common form is stored as typed.
  QTimer::singleShot(0, [this] {
    auto* okno = qobject_cast<TeEdycjaDziennikItem*>(QApplication::activeModalWidget());
    ASSERT_NE(okno, nullptr);
    okno->deData->setText("31-02-2024");
    okno->bOK->click();
    ASSERT_EQ(user.pokazaneKomunikaty.size(), 1u);
    EXPECT_NE(Cp1250NaUtf8(user.pokazaneKomunikaty[0].tresc)
                  .find("\"31-02-2024\" w polu \"Drukuj datę:\""),
              std::string::npos);
    EXPECT_TRUE(okno->isVisible());
    okno->deData->setText("19.03.2024");
    okno->bOK->click();
  });
  EXPECT_TRUE(PokazEdycjeWpisuDziennika(*wpis));
  EXPECT_EQ(wpis->Data(), KodujDate(2024, 3, 19));
}

}  // namespace
}  // namespace drogowid
