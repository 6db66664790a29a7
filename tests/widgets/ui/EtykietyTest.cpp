// Clickable and info labels, the collapsible panel.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdInfoLabel.h"
#include "widgets/ui/TqpdPanel.h"

namespace drogowid {
namespace {

// Sends a left-button event at (2,2); a press reports the left button as held, a release reports
// no button held.
void Mysz(QWidget* w, QEvent::Type rodzaj) {
  const QPointF p(2, 2);
  QMouseEvent e(rodzaj, p, w->mapToGlobal(p), Qt::LeftButton,
                rodzaj == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void Nacisnij(QWidget* w) {
  Mysz(w, QEvent::MouseButtonPress);
}
void Pusc(QWidget* w) {
  Mysz(w, QEvent::MouseButtonRelease);
}

// The caption splits at the first "|": the title comes before it and the detail keeps everything
// after it, later bars included. Without mark-up, "<" and ">" in the title are escaped.
TEST(TqpdClickableLabel, TitleAndDetailOfTheCaption) {
  struct Przypadek {
    QString podpis, tytul, szczegol;
  } przypadki[] = {
      {QStringLiteral("Lista stałych tras...|ilość: 12"), QStringLiteral("Lista stałych tras..."),
       QStringLiteral("ilość: 12")},
      {QStringLiteral("Bez kreski <b>"), QStringLiteral("Bez kreski &lt;b&gt;"), QString()},
      {QStringLiteral("a|b|c"), QStringLiteral("a"), QStringLiteral("b|c")},
  };
  for (const auto& p : przypadki) {
    TqpdClickableLabel l(p.podpis);
    EXPECT_EQ(l.ZnacznikiTytulu(), p.tytul);
    EXPECT_EQ(l.ZnacznikiSzczegolu(), p.szczegol);
  }
  // With mark-up on, centring wraps the title in a paragraph tag, the dot puts a middle dot and a
  // space before it, and the arrow adds an ellipsis, two spaces and a single angle quote after it.
  TqpdClickableLabel html(QStringLiteral("<b>Raporty</b>"));
  html.UstawHtmlAware(true);
  html.UstawHtmlCenterText(true);
  html.UstawDotLeft(true);
  html.UstawDropArrowRight(true);
  EXPECT_EQ(html.ZnacznikiTytulu(),
            QStringLiteral("<p align=\"alCenter\">\u00B7 <b>Raporty</b>\u2026  \u203A"));
  // In mark-up a "|" in a hidden part or a link's address does not split the caption (a
  // restore question holding a list line).
  const QString pytanie = QStringLiteral(
      "Czy odtworzy\u0107?<br><z>a.dat|/d/a.dat</z> <b>a.dat</b><br>jako: "
      "<a href=\"a.dat|/d/a.dat\">/d/a.dat</a>");
  TqpdClickableLabel linia(pytanie);
  linia.UstawHtmlAware(true);
  EXPECT_EQ(linia.ZnacznikiTytulu(), pytanie);
  EXPECT_EQ(linia.ZnacznikiSzczegolu(), QString());
  // A bar outside the hidden part still splits, so the detail keeps its hidden "x|y" whole.
  linia.setText(QStringLiteral("<b>Kopie</b>|<z>x|y</z>3"));
  EXPECT_EQ(linia.ZnacznikiSzczegolu(), QStringLiteral("<z>x|y</z>3"));
}

// A press on a link of mark-up gives its address, not the click; elsewhere the click.
TEST(TqpdClickableLabel, PressOnALinkGivesItsAddress) {
  TqpdClickableLabel l(QStringLiteral("kopia z dzisiaj <a href=\"/k/a.qpd\">Odtw\u00F3rz</a>"));
  l.UstawHtmlAware(true);
  // Sized to the content, so the sweep below passes over both the plain words and the link.
  l.resize(l.sizeHint());
  QStringList adresy;
  int klik = 0;
  QObject::connect(&l, &TqpdClickableLabel::KlikLinku, [&](const QString& a) { adresy << a; });
  QObject::connect(&l, &TqpdClickableLabel::Click, [&] { ++klik; });
  // Presses every 4 pixels along the middle row. Presses on the link emit KlikLinku, and presses
  // on the plain words emit Click.
  for (int x = 1; x < l.width(); x += 4) {
    const QPointF p(x, l.height() / 2);
    QMouseEvent e(QEvent::MouseButtonPress, p, l.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&l, &e);
  }
  ASSERT_FALSE(adresy.isEmpty());
  EXPECT_EQ(adresy.front(), QStringLiteral("/k/a.qpd"));
  EXPECT_GT(klik, 0);  // the words before the link
}

TEST(TqpdClickableLabel, PressRunsTheClickOrDropsTheMenuAndReleaseTogglesThePanel) {
  QWidget okno;
  auto* l = new TqpdClickableLabel(QStringLiteral("Filtruj"), &okno);
  auto* panel = new TqpdPanel(&okno);
  panel->setGeometry(0, 30, 200, 80);
  int klik = 0;
  QObject::connect(l, &TqpdClickableLabel::Click, [&] { ++klik; });
  // With a focus control set, the press runs Click and the release toggles the panel: the open
  // panel closes, and the next press and release open it again.
  l->UstawFocusControl(panel);

  Nacisnij(l);
  EXPECT_EQ(klik, 1);  // at once, on the press
  EXPECT_TRUE(panel->Otwarty());
  Pusc(l);
  EXPECT_FALSE(panel->Otwarty());
  Nacisnij(l);
  Pusc(l);
  EXPECT_TRUE(panel->Otwarty());
  EXPECT_EQ(klik, 2);

  QMenu menu;
  menu.addAction(QStringLiteral("Edycja"));
  // Once a menu is set, a press pops it up instead of running the Click handler.
  l->UstawDropDownMenu(&menu);
  Nacisnij(l);
  EXPECT_EQ(klik, 2);  // the menu instead of the handler
  EXPECT_TRUE(menu.isVisible());
  // Closed so the popup does not stay open after the test.
  menu.close();
}

TEST(TqpdClickableLabel, AFilterPanelOpenInTheDesignStartsCollapsed) {
  QWidget okno;
  auto* uklad = new QVBoxLayout(&okno);
  auto* l = new TqpdClickableLabel(QStringLiteral("Filtruj"));
  auto* panel = new TqpdPanel;
  panel->setMinimumHeight(70);
  l->UstawFocusControl(panel);
  uklad->addWidget(l);
  uklad->addWidget(panel);
  uklad->addStretch();
  okno.resize(300, 400);
  // Showing the window collapses the panel to 1 pixel and stores its laid-out height, at least the
  // 70-pixel minimum, in Znacznik.
  okno.show();
  EXPECT_FALSE(panel->Otwarty());
  EXPECT_EQ(panel->height(), 1);
  const int zapamietana = panel->Znacznik();
  EXPECT_GE(zapamietana, 70);

  // Each Zakoncz toggles the panel, so one call reopens it and two more cancel out. The height is
  // checked after the event loop has run.
  l->Zakoncz();
  QApplication::processEvents();
  EXPECT_TRUE(panel->Otwarty());
  EXPECT_EQ(panel->height(), zapamietana);  // exactly the height it had
  l->Zakoncz();
  l->Zakoncz();
  QApplication::processEvents();
  EXPECT_EQ(panel->height(), zapamietana);
}

TEST(TqpdPanel, ColoursFollowTheParent) {
  QWidget rodzic;
  QPalette p = rodzic.palette();
  p.setColor(rodzic.backgroundRole(), QColor(0xC0, 0xC0, 0xC0));
  rodzic.setPalette(p);
  TqpdPanel panel(&rodzic);
  panel.resize(100, 40);
  // Collapsed, the panel takes the parent's background; reopened, each 0xC0 channel is lightened
  // to 0xCA and the height of 40 is restored.
  panel.Zwin();
  EXPECT_EQ(panel.palette().color(panel.backgroundRole()), QColor(0xC0, 0xC0, 0xC0));
  panel.Rozwin();
  EXPECT_EQ(panel.palette().color(panel.backgroundRole()), QColor(0xCA, 0xCA, 0xCA));
  EXPECT_EQ(panel.height(), 40);
}

TEST(TqpdInfoLabel, ClickShowsTheTextAsInformationOrSaysThereIsNoHelp) {
  TqpdInfoLabel l;
  EXPECT_EQ(l.size(), QSize(17, 15));
  EXPECT_EQ(l.text(), QStringLiteral("?"));
  try {
    l.Nacisnij();
    FAIL();
  } catch (const Wyjatek& w) {
    // The rfind at position 0 only checks that the message starts with this text.
    EXPECT_EQ(w.Komunikat().rfind(cp("%Pomoc nie jest dostępna."), 0), 0u) << w.Komunikat();
  }
  l.UstawInfoText({QStringLiteral("Pierwsza linia"), QStringLiteral("druga ż")});
  try {
    l.Nacisnij();
    FAIL();
  } catch (const Wyjatek& w) {
    // The lines are joined with CR LF, and this message starts with "*" where the no-help message
    // starts with "%".
    EXPECT_EQ(w.Komunikat(), cp("*Pierwsza linia\r\ndruga ż"));
  }
  TqpdInfoLabel zObsluga;
  int klik = 0;
  QObject::connect(&zObsluga, &TqpdClickableLabel::Click, [&] { ++klik; });
  // With a Click handler connected and no info text, the press runs the handler and does not
  // raise.
  zObsluga.Nacisnij();
  EXPECT_EQ(klik, 1);
}

}  // namespace
}  // namespace drogowid
