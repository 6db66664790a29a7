// Colour buttons and the flat tab set.
#include <gtest/gtest.h>
#include <QDialog>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>

#include "widgets/ui/TqpdColorButton.h"
#include "widgets/ui/TqpdTabSetFlat.h"

namespace drogowid {
namespace {

TEST(TqpdColorButton, KindSetsCaptionAndTheDialogResult) {
  struct Przypadek {
    RodzajPrzycisku rodzaj;
    QString podpis;
    int wynik;
  } przypadki[] = {
      {RodzajPrzycisku::OK, QStringLiteral("OK"), WynikOK},
      {RodzajPrzycisku::Anuluj, QStringLiteral("Anuluj"), WynikAnuluj},
      {RodzajPrzycisku::Tak, QStringLiteral("&Tak"), WynikTak},
      {RodzajPrzycisku::Nie, QStringLiteral("&Nie"), WynikNie},
      {RodzajPrzycisku::Ponow, QStringLiteral("Powtó&rz"), WynikPonow},
      {RodzajPrzycisku::Wszystkie, QStringLiteral("&Wszystkie"), WynikWszystkie},
  };
  for (const auto& p : przypadki) {
    QDialog d;
    auto* b = new TqpdColorButton(p.rodzaj, {}, &d);
    EXPECT_EQ(b->text(), p.podpis);
    QTimer::singleShot(0, b, &QPushButton::click);
    EXPECT_EQ(d.exec(), p.wynik) << p.podpis.toStdString();
  }
  TqpdColorButton wlasny(RodzajPrzycisku::OK, QStringLiteral("Zapisz"));
  EXPECT_EQ(wlasny.text(), QStringLiteral("Zapisz"));  // a given caption stays
  EXPECT_TRUE(wlasny.isDefault());
}

TEST(TqpdColorButton, EscapePressesTheCancellingButton) {
  QDialog d;
  auto* tak = new TqpdColorButton(RodzajPrzycisku::Tak, {}, &d);
  auto* nie = new TqpdColorButton(RodzajPrzycisku::Nie, {}, &d);
  EXPECT_EQ(tak->findChild<QShortcut*>(), nullptr);
  auto* skrot = nie->findChild<QShortcut*>();
  ASSERT_NE(skrot, nullptr);
  EXPECT_EQ(skrot->key(), QKeySequence(Qt::Key_Escape));
  QTimer::singleShot(0, skrot, [skrot] { emit skrot->activated(); });
  QTimer::singleShot(3000, &d, [&d] { d.done(-1); });
  EXPECT_EQ(d.exec(), WynikNie);
}

TEST(TqpdColorButton, CloseKindClosesItsWindow) {
  QWidget okno;
  auto* b = new TqpdColorButton(RodzajPrzycisku::Zamknij, {}, &okno);
  okno.show();
  b->click();
  EXPECT_FALSE(okno.isVisible());
}

TEST(TqpdTabSetFlat, ChoosingATabShowsThePageOfTheSameIndex) {
  QStackedWidget strony;
  for (int i = 0; i < 3; ++i) strony.addWidget(new QWidget);
  TqpdTabSetFlat ts;
  for (const char* t : {" Dane podstawowe ", " Przebiegi, serwis ", " Koszty użytkowania"})
    ts.addTab(QString::fromUtf8(t));
  ts.UstawNotatnik(&strony);
  ts.setCurrentIndex(2);
  EXPECT_EQ(strony.currentIndex(), 2);
  ts.setCurrentIndex(0);
  EXPECT_EQ(strony.currentIndex(), 0);
}

}  // namespace
}  // namespace drogowid
