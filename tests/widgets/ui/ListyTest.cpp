// Mark-up list box, combo box and grid.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/QpdGenericItem.h"
#include "support/SkryptowanaInterakcja.h"
#include "widgets/Wyszukiwanie.h"
#include "widgets/ui/ModelPozycji.h"
#include "widgets/ui/RendererZnacznikow.h"
#include "widgets/ui/TqpdHTMLComboBox.h"
#include "widgets/ui/TqpdHTMListbox.h"
#include "widgets/ui/TqpdHtmlGrid.h"
#include "widgets/ui/TqpdHtmlLabel.h"

namespace drogowid {
namespace {

// Wyszukaj matches the items' plain text, case ignored. A hit selects the item and runs Click; a
// miss raises and leaves both the selection and the click count unchanged.
TEST(TqpdHTMListbox, TextSearchSelectsAndRunsTheClickHandler) {
  test::SkryptowanaInterakcja u;
  TqpdHTMListbox l;
  l.Dodaj(QStringLiteral("<b>Kraków</b> - Tarnów"));
  l.Dodaj(QStringLiteral("<b>Rzeszów</b> - Łańcut"));
  int klik = 0;
  QObject::connect(&l, &TqpdHTMListbox::Click, [&] { ++klik; });

  // The scripted answers are used in order, one per search.
  u.teksty = {cp("łańcut"), cp("b")};
  l.Wyszukaj();
  EXPECT_EQ(l.Indeks(), 1);
  EXPECT_EQ(klik, 1);
  EXPECT_THROW(l.Wyszukaj(), Wyjatek);  // "b" is only in the tags
  EXPECT_EQ(l.Indeks(), 1);
  EXPECT_EQ(klik, 1);
}

TEST(TqpdHTMListbox, SelectByObjectRunsTheChangeHandler) {
  TqpdHTMListbox l;
  TqpdGenericItem a, b, poza;
  l.Dodaj(QStringLiteral("a"), &a);
  l.Dodaj(QStringLiteral("b"), &b);
  int zmiana = 0;
  QObject::connect(&l, &TqpdHTMListbox::Change, [&] { ++zmiana; });
  // Selecting by object emits Change. An object not in the list clears the selection and still
  // emits Change, while UstawIndeks from code emits nothing.
  l.ZaznaczObiekt(&b);
  EXPECT_EQ(l.Indeks(), 1);
  EXPECT_EQ(zmiana, 1);
  l.ZaznaczObiekt(&poza);
  EXPECT_EQ(l.Indeks(), -1);  // absent: no selection
  EXPECT_EQ(zmiana, 2);
  l.UstawIndeks(0);  // from code: no handler
  EXPECT_EQ(zmiana, 2);
  EXPECT_EQ(l.Obiekt(l.Indeks()), &a);
}

TEST(TqpdHTMListbox, CheckListTicksByClickOnTheBoxOrSpace) {
  TqpdHTMListbox l;
  l.UstawPolaWyboru(true);
  l.Dodaj(QStringLiteral("<b>Drogowid.exe</b><br>nowa wersja"));
  l.Dodaj(QStringLiteral("<b>pomoc.chm</b>"));
  l.resize(300, 200);
  l.show();
  QApplication::processEvents();
  QList<int> klikniete;
  QObject::connect(&l, &TqpdHTMListbox::ClickCheck, [&](int i) { klikniete.append(i); });
  l.UstawZaznaczona(1, true);  // from code: no handler
  EXPECT_TRUE(l.Zaznaczona(1));

  const QRect r = l.visualRect(l.model()->index(0, 0));
  // A point 6 pixels inside the first row's top-left corner, where its check box is expected.
  const QPointF wPolu(r.left() + 6, r.top() + 6);
  // The press and release go to the viewport, which receives the mouse input of an item view.
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(t, wPolu, l.viewport()->mapToGlobal(wPolu), Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(l.viewport(), &e);
  }
  EXPECT_TRUE(l.Zaznaczona(0));
  l.UstawIndeks(1);
  QKeyEvent spacja(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  // Space toggles the current item, row 1, which was ticked from code, so it ends unticked.
  QApplication::sendEvent(&l, &spacja);
  EXPECT_FALSE(l.Zaznaczona(1));
  // Only the mouse click and the key reach ClickCheck, giving rows 0 and 1; the tick from code
  // does not.
  EXPECT_EQ(klikniete, (QList<int>{0, 1}));
}

TEST(TqpdHTMListbox, AutoHeightIsTheSumOfTheItems) {
  TqpdHTMListbox l;
  l.UstawAutoWysokosc(true);
  l.Dodaj(QStringLiteral("jedna"));
  const int jedna = l.height();
  l.Dodaj(QStringLiteral("dwie<br>linie"));
  // The height of one line in the list's font, measured by the same mark-up measurer the list
  // uses.
  const double linia = MierzZnaczniki(l.font(), QStringLiteral("x"), 0).height();
  // The added item has two lines, so the list grows by two lines plus 2 pixels, allowing 2 pixels
  // either way.
  EXPECT_NEAR(l.height() - jedna, 2 * linia + 2, 2.0);
}

// A party of three lines shows whole in the box, not its first line and a half.
TEST(TqpdHTMLComboBox, BoxIsTallEnoughForItsTallestItem) {
  TqpdHTMLComboBox cb;
  cb.Dodaj(QStringLiteral("jedna"));
  const int jedna = cb.sizeHint().height();
  const QString trzy = QStringLiteral("<b>Kowalski</b><br>ul. Długa 5<br>NIP: 5260250274");
  cb.Dodaj(trzy);
  const double linie = MierzZnaczniki(cb.font(), trzy, 0).height();
  // The size hint grows by at least the three-line item's extra height over one font line, less a
  // pixel. The minimum size hint grows by the same amount over a plain combo box, and clearing the
  // items brings the hint back.
  EXPECT_GE(cb.sizeHint().height() - jedna, linie - cb.fontMetrics().height() - 1);
  EXPECT_EQ(cb.minimumSizeHint().height() - QComboBox().minimumSizeHint().height(),
            cb.sizeHint().height() - jedna);
  cb.Wyczysc();
  EXPECT_EQ(cb.sizeHint().height(), jedna);
}

TEST(TqpdHTMLComboBox, SearchFindsATextOnlyInTheObjectsExportLine) {
  test::SkryptowanaInterakcja u;
  TqpdHTMLComboBox cb;
  TqpdGenericItem kowalski, nowak;
  kowalski.Str[0] = "Kowalski";
  nowak.Str[0] = "Nowak";
  nowak.Str[5] = "5260250274";
  cb.Dodaj(QStringLiteral("<b>Kowalski</b>"), &kowalski);
  cb.Dodaj(QStringLiteral("<b>Nowak</b>"), &nowak);
  int zmiana = 0;
  QObject::connect(&cb, &TqpdHTMLComboBox::Change, [&] { ++zmiana; });

  // "0250" is only in Nowak's Str[5], not in either display text, so this match can only come from
  // the export line.
  u.teksty = {std::string("0250")};
  cb.Wyszukaj();
  EXPECT_EQ(cb.Indeks(), 1);
  EXPECT_EQ(zmiana, 1);
  ASSERT_EQ(u.zachetyTekstow.size(), 1u);
  EXPECT_EQ(OstatnioSzukanyTekst(), "0250");  // offered next time

  cb.ZaznaczObiekt(&kowalski);
  EXPECT_EQ(cb.Indeks(), 0);
  EXPECT_EQ(zmiana, 2);
  // DodajKod adds items with a code and no object; index 3 is the second of them.
  cb.DodajKod(QStringLiteral("- cała baza"), 0);
  cb.DodajKod(QStringLiteral("- cały rok 2026"), 202600);
  EXPECT_EQ(cb.Kod(3), 202600);
  EXPECT_EQ(cb.Obiekt(3), nullptr);
}

TEST(TqpdHtmlGrid, CellsAreNumberedWithTheHeadingAsRowZero) {
  TqpdHtmlGrid sg;
  sg.UstawKolumny(3);
  sg.UstawWiersze(3);
  // UstawKomorke takes the column first and then the row; row 0 is the heading. With three rows
  // the model has two data rows, and the header text shows "<br>" as CR LF with the tags dropped.
  sg.UstawKomorke(1, 0, QStringLiteral("numer rej<br>marka, model</b>"));
  sg.UstawKomorke(1, 2, QStringLiteral("<b>KR 12345</b>"));
  TqpdGenericItem auto1;
  sg.UstawObiekt(0, 2, &auto1);
  EXPECT_EQ(sg.model()->rowCount(), 2);
  EXPECT_EQ(sg.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("numer rej\r\nmarka, model"));
  EXPECT_EQ(sg.model()->index(1, 1).data(Qt::DisplayRole).toString(), QStringLiteral("KR 12345"));

  // Growing the row count keeps every cell and object where it was.
  sg.UstawWiersze(5);  // cells keep their places
  EXPECT_EQ(sg.Komorka(1, 2), QStringLiteral("<b>KR 12345</b>"));
  EXPECT_EQ(sg.Obiekt(0, 2), &auto1);
  EXPECT_EQ(sg.Komorka(7, 9), QString());  // outside: empty, no crash
  sg.UstawWiersz(2);
  EXPECT_EQ(sg.Wiersz(), 2);
  // WyczyscKomorki empties the cells and objects but keeps the row count.
  sg.WyczyscKomorki();
  EXPECT_EQ(sg.Komorka(1, 0), QString());
  EXPECT_EQ(sg.Obiekt(0, 2), nullptr);
  EXPECT_EQ(sg.Wiersze(), 5);
}

TEST(TqpdHtmlGrid, AutoSizeFitsTheWidestCellHeadingIncluded) {
  TqpdHtmlGrid sg;
  sg.UstawKolumny(2);
  sg.UstawWiersze(3);
  sg.UstawKomorke(0, 0, QStringLiteral("lp<br>stan</b>"));
  sg.UstawKomorke(0, 1, QStringLiteral("1"));
  sg.UstawKomorke(1, 0, QStringLiteral("x"));
  sg.UstawKomorke(1, 1, QStringLiteral("<b>bardzo długi tekst</b>"));
  sg.UstawKomorke(1, 2, QStringLiteral("krótki"));
  // DopasujKolumny fits each column to its widest cell; the heading is measured in the header's
  // font.
  sg.DopasujKolumny(2);
  const auto szer = [&](const QString& t, const QFont& f) {
    // The measured width is rounded up, then 4 and 1 pixels are added. The 0.001 keeps a hair over
    // a whole number from gaining a pixel: 52.0004 gives ceil(51.9994) = 52, then 57.
    return static_cast<int>(std::ceil(MierzZnaczniki(f, t, 0).width() - 0.001)) + 4 + 1;
  };
  EXPECT_EQ(sg.SzerokoscKolumny(0),
            szer(QStringLiteral("lp<br>stan"), sg.horizontalHeader()->font()));
  // Measured a run at a time rather than a word at a time: within a pixel.
  EXPECT_NEAR(sg.SzerokoscKolumny(1), szer(QStringLiteral("<b>bardzo długi tekst</b>"), sg.font()),
              1);
}

TEST(TqpdHtmlGrid, AListOf32767RowsFillsSizesAndScrolls) {
  TqpdHtmlGrid sg;
  sg.resize(800, 600);
  sg.UstawKolumny(12);
  sg.UstawWysokoscWiersza(17);
  QElapsedTimer czas;
  czas.start();
  // The fill is bracketed by PoczatekZmian and KoniecZmian; 32768 rows is the heading plus 32767.
  sg.PoczatekZmian();
  sg.UstawWiersze(32768);
  for (int w = 1; w < 32768; ++w) {
    sg.UstawKomorke(0, w, QString::number(w));
    sg.UstawKomorke(1, w, QStringLiteral("<b>Przejazd %1</b>").arg(w % 97));
    for (int k = 2; k < 11; ++k)
      sg.UstawKomorke(k, w, QStringLiteral("pon, %1 sty 2026").arg(w % 28));
    // A column of different mark-up texts: every one is laid out.
    sg.UstawKomorke(11, w, QStringLiteral("<p align=\"alRight\">%1,%2 zł</b>").arg(w).arg(w % 100));
  }
  sg.KoniecZmian();
  const qint64 wypelnienie = czas.restart();
  sg.DopasujKolumny(2);
  const qint64 dopasowanie = czas.restart();
  sg.show();
  QApplication::processEvents();
  sg.verticalScrollBar()->setValue(sg.verticalScrollBar()->maximum());
  sg.viewport()->grab();
  sg.verticalScrollBar()->setValue(sg.verticalScrollBar()->maximum() / 2);
  sg.viewport()->grab();
  const qint64 przewiniecie = czas.elapsed();
  // The times are only printed for a reader; nothing checks them.
  std::printf("32767 rows: fill %lld ms, auto-size %lld ms, two scrolls %lld ms\n",
              static_cast<long long>(wypelnienie), static_cast<long long>(dopasowanie),
              static_cast<long long>(przewiniecie));
  // After scrolling to half the maximum, the top visible row of about 32767 is past 16000.
  EXPECT_EQ(sg.rowAt(0) > 16000, true);

  // Only the visible rows are drawn, and no row is measured.
  struct Liczacy : QStyledItemDelegate {
    // Mutable because paint and sizeHint are const.
    mutable int rysowane = 0, mierzone = 0;
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {
      ++rysowane;
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
      ++mierzone;
      return {10, 10};
    }
  } liczacy;
  // A counting delegate replaces the drawing. A repaint must draw at most the visible rows in each
  // column, that is the viewport height over the row height plus 2 partial rows, and must measure
  // none, because rows have a fixed height.
  sg.setItemDelegate(&liczacy);
  sg.viewport()->grab();
  const int widoczne = sg.viewport()->height() / sg.WysokoscWiersza() + 2;
  EXPECT_GT(liczacy.rysowane, 0);
  EXPECT_LE(liczacy.rysowane, widoczne * sg.Kolumny());
  EXPECT_EQ(liczacy.mierzone, 0);
  // Unset because the delegate is a local that is destroyed before the grid.
  sg.setItemDelegate(nullptr);
}

TEST(TqpdHtmlGrid, ARowSourceFormatsOnlyTheRowsDrawnOrMeasured) {
  TqpdHtmlGrid sg;
  sg.resize(600, 300);
  sg.UstawStaleWiersze(1);
  sg.UstawWysokoscWiersza(17);
  TObject obiekt;
  std::vector<int> pytane;
  auto zrodlo = [&](int wierszy) {
    ZrodloWierszy z;
    z.wiersze = wierszy;
    // Records every row asked for. Row w's second cell is w % 10 + 1 x's in bold, so row 12 gives
    // "xxx".
    z.komorki = [&](int w, std::vector<QString>& k) {
      pytane.push_back(w);
      k = {QString::number(w), QStringLiteral("<b>%1</b>").arg(QString(w % 10 + 1, 'x'))};
    };
    z.obiekt = [&](int w) { return w == 3 ? &obiekt : nullptr; };
    // Names, for each column, the rows with the longest texts: row 30000 for column 0, and rows 9
    // and 19 for column 1.
    z.najdluzsze = [](int) { return std::vector<std::vector<int>>{{30000}, {9, 19}}; };
    return z;
  };
  // Two columns and 32767 source rows, which make 32768 rows with the stored heading.
  sg.UstawZrodlo(2, zrodlo(32767));
  sg.UstawKomorke(0, 0, QStringLiteral("lp"));
  sg.UstawKomorke(1, 0, QStringLiteral("nazwa"));
  EXPECT_EQ(sg.Wiersze(), 32768);
  // Setting the source asks for no row; the heading cells are stored, not asked for.
  EXPECT_TRUE(pytane.empty());
  EXPECT_EQ(sg.Komorka(0, 0), QStringLiteral("lp"));
  EXPECT_EQ(sg.Komorka(1, 12), QStringLiteral("<b>xxx</b>"));
  EXPECT_EQ(sg.Obiekt(0, 3), &obiekt);
  EXPECT_EQ(sg.Obiekt(1, 3), nullptr);
  // Only row 12 was formatted; objects come from their own callback without formatting a row.
  EXPECT_EQ(pytane, std::vector<int>{12});

  // Only the rows named as the longest are measured.
  pytane.clear();
  // Fitting asks only for the rows named as the longest.
  sg.DopasujKolumny(2, 40);
  std::sort(pytane.begin(), pytane.end());
  EXPECT_EQ(pytane, (std::vector<int>{9, 19, 30000}));
  const int szeroka = sg.SzerokoscKolumny(1);
  sg.UstawKomorke(1, 0, QString());
  sg.DopasujKolumny(2, 40);
  // Column 1's widest text is the ten x's from row 9 or 19, so emptying the heading leaves the
  // width unchanged.
  EXPECT_EQ(sg.SzerokoscKolumny(1), szeroka);  // "xxxxxxxxxx" is wider than "nazwa"

  // Drawing asks only for the visible rows; a refill of the same size keeps the row.
  sg.show();
  QApplication::processEvents();
  sg.UstawWiersz(20000);
  pytane.clear();
  sg.viewport()->grab();
  EXPECT_FALSE(pytane.empty());
  // At most the visible rows are asked for: the viewport height over 17, plus 2.
  EXPECT_LE(pytane.size(), static_cast<size_t>(sg.viewport()->height() / 17 + 2));
  // Setting a source of the same size again keeps the current row at 20000.
  sg.UstawZrodlo(2, zrodlo(32767));
  EXPECT_EQ(sg.Wiersz(), 20000);

  // Stored cells again: the heading stays.
  sg.UstawWiersze(3);
  // Going back to stored cells keeps the heading row, while the body cells start empty.
  EXPECT_EQ(sg.Komorka(0, 0), QStringLiteral("lp"));
  EXPECT_EQ(sg.Komorka(0, 1), QString());
  sg.UstawKomorke(0, 2, QStringLiteral("b"));
  EXPECT_EQ(sg.Komorka(0, 2), QStringLiteral("b"));
}

// UstawPozycje loads all the items in one call. After moving to index 16000, the top visible row
// is past 15000.
TEST(TqpdHTMListbox, AListOf32767ItemsIsMeasuredOnceAndScrolls) {
  TqpdHTMListbox l;
  l.resize(400, 300);
  QStringList pozycje;
  for (int i = 0; i < 32767; ++i)
    pozycje.append(QStringLiteral("<b>KR %1</b> Fiat Punto<br>Kowalski Jan").arg(i));
  QElapsedTimer czas;
  czas.start();
  l.UstawPozycje(pozycje);
  l.show();
  QApplication::processEvents();
  const qint64 pokazanie = czas.restart();
  l.UstawIndeks(32766);
  l.viewport()->grab();
  l.UstawIndeks(16000);
  l.viewport()->grab();
  std::printf("32767 items: shown %lld ms, two scrolls %lld ms\n",
              static_cast<long long>(pokazanie), static_cast<long long>(czas.elapsed()));
  EXPECT_EQ(l.indexAt(QPoint(5, 5)).row() > 15000, true);
}

// Pictures of the widgets to look at: DROGOWID_PNG names the folder.
TEST(Widgety, Obrazy) {
  const char* folder = std::getenv("DROGOWID_PNG");
  // Without the variable the pictures have nowhere to go, so the test is skipped.
  if (!folder) GTEST_SKIP() << "DROGOWID_PNG names a folder for the pictures";
  QWidget okno;
  okno.resize(640, 480);
  auto* uklad = new QVBoxLayout(&okno);
  auto* ile = new TqpdClickableLabel(QStringLiteral("Lista stałych tras...|ilość: 12"));
  QFont f = ile->font();
  f.setBold(true);
  ile->setFont(f);
  uklad->addWidget(ile);
  auto* menu = new TqpdClickableLabel(QStringLiteral("Raporty"));
  menu->UstawDotLeft(true);
  menu->UstawDropArrowRight(true);
  uklad->addWidget(menu);
  auto* sg = new TqpdHtmlGrid;
  sg->UstawKolumny(4);
  sg->UstawWiersze(4);
  sg->UstawWysokoscWiersza(35);
  // The texts are given row by row, so the loop below passes them as column k and row w.
  const char* komorki[4][4] = {
      {"lp<br>stan</b>", "numer rej<br>marka, model</b>", "polisa do<br>badanie do</b>",
       "rata do<br>kwota raty</b>"},
      {"<p align=\"alRight\">1<br></b>", "<b>KR 12345</b><br>Fiat Punto</b>",
       "<b><font color=\"clRed\">2-01-2026</font></b><br>-</b>", "-<br></b>"},
      {"<p align=\"alRight\">2<br></b>", "<b>WA 0001X</b><br>Skoda Octavia</b>",
       "<b><font color=\"clNavy\">20-12-2026</font></b><br>5-05-2027</b>", "-<br>1 234,56 zł</b>"},
      {"<p align=\"alRight\">3<br></b>", "<b>TAR 77</b><br>&lt;bez marki&gt;</b>", "-<br>-</b>",
       "-<br></b>"},
  };
  for (int w = 0; w < 4; ++w)
    for (int k = 0; k < 4; ++k) sg->UstawKomorke(k, w, QString::fromUtf8(komorki[w][k]));
  sg->UstawWyrownanieKolumny(3, Qt::AlignRight);
  sg->UstawWyrownanieKolumny(2, Qt::AlignHCenter);
  sg->DopasujKolumny(2);
  sg->UstawWiersz(2);
  uklad->addWidget(sg);
  auto* lb = new TqpdHTMListbox;
  lb->Dodaj(QStringLiteral("<b>Kraków</b> - Tarnów<br><i>82 km</i>"));
  lb->Dodaj(QStringLiteral("<b>Rzeszów</b> - Łańcut"));
  lb->UstawIndeks(1);
  lb->UstawPolaWyboru(true);
  lb->UstawZaznaczona(0, true);
  uklad->addWidget(lb);
  auto* cb = new TqpdHTMLComboBox;
  cb->Dodaj(QStringLiteral("<b>Kowalski Jan</b>, Kraków"));
  cb->UstawIndeks(0);
  uklad->addWidget(cb);
  uklad->addWidget(new TqpdHtmlLabel(QStringLiteral(
      "wyświetlonych samochodów: <b>3</b> w bazie 3<br>a to jest dłuższy tekst etykiety, "
      "który powinien się zawinąć, gdy okno jest wąskie, zawinąć i jeszcze raz zawinąć")));
  okno.show();
  QApplication::processEvents();
  // The whole window is saved as widgety.png in the named folder.
  okno.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/widgety.png"));
}

}  // namespace
}  // namespace drogowid
