#include "widgets/ui/RendererZnacznikow.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <string>

namespace drogowid {
namespace {

QFont Czcionka() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSize(10);
  return f;
}

struct Plotno {
  QImage obraz{400, 300, QImage::Format_RGB32};
  QPainter p;
  Plotno() {
    obraz.fill(Qt::white);
    p.begin(&obraz);
    p.setFont(Czcionka());
    p.setPen(Qt::black);
  }
};

std::string Opis(const QFont& f) {
  return f.family().toStdString() + " " + std::to_string(f.pointSizeF()) + (f.bold() ? " b" : "") +
         (f.italic() ? " i" : "") + (f.underline() ? " u" : "");
}

int CiemnePiksele(const QImage& obraz, const QRect& obszar) {
  int n = 0;
  for (int y = obszar.top(); y <= obszar.bottom(); ++y)
    for (int x = obszar.left(); x <= obszar.right(); ++x)
      if (qGray(obraz.pixel(x, y)) < 128) ++n;
  return n;
}

const char* const kTeksty[] = {
    "",
    "Zażółć gęślą jaźń, a potem jeszcze kilka słów, które się nie zmieszczą w jednej linii",
    "<b>WA 12345</b><br>Fiat Punto</b>",
    "<font face=\"Liberation Serif\" size=\"16\">duży</font> i mały<hr>pod kreską",
    "<p align=\"alRight\">12<br>prawo",
    "a<ind x=\"150\">b<ind x=\"20\">c &lt;b&gt; &amp;",
};

TEST(RendererZnacznikow, MeasuringAndDrawingGiveTheSameSize) {
  for (const char* t : kTeksty) {
    for (double szerokosc : {60.0, 180.0, 390.0}) {
      Plotno a;
      const QRectF pudelko(5, 5, szerokosc, 10);
      const QSizeF mierzone = RysujZnaczniki(a.p, QString::fromUtf8(t), pudelko, true);
      const QSizeF rysowane = RysujZnaczniki(a.p, QString::fromUtf8(t), pudelko, false);
      EXPECT_EQ(mierzone, rysowane) << t << " / " << szerokosc;
      EXPECT_LE(mierzone.width(), szerokosc + 0.01) << t;
      // Without a painter, on the same device, the same again.
      EXPECT_EQ(MierzZnaczniki(Czcionka(), QString::fromUtf8(t), szerokosc, &a.obraz), mierzone);
      if (szerokosc == 390.0 && mierzone.width() < 380) {  // nothing wrapped
        EXPECT_EQ(WysokoscZnacznikow(Czcionka(), QString::fromUtf8(t), &a.obraz),
                  mierzone.height());
      }
    }
  }
}

TEST(RendererZnacznikow, EmptyTextMeasuresOneLineOfTheCurrentFont) {
  Plotno a;
  const QFontMetricsF m(Czcionka(), &a.obraz);
  const QSizeF s = RysujZnaczniki(a.p, QString(), QRectF(0, 0, 100, 0), true);
  EXPECT_DOUBLE_EQ(s.height(), m.ascent() + m.descent());
  EXPECT_EQ(s.width(), 0);
}

TEST(RendererZnacznikow, FontLeftAfterTheCallAndPenAndBrushRestored) {
  Plotno a;
  a.p.setBrush(Qt::yellow);
  a.p.setPen(Qt::black);
  RysujZnaczniki(a.p, QStringLiteral("<b><i>x"), QRectF(0, 0, 100, 0));
  EXPECT_EQ(Opis(a.p.font()), Opis(Czcionka()));  // bold without a font tag does not outlast it
  EXPECT_EQ(a.p.pen().color(), QColor(Qt::black));
  EXPECT_EQ(a.p.brush().color(), QColor(Qt::yellow));

  RysujZnaczniki(a.p, QStringLiteral("<font size=\"20\">a</font><b><font size=\"8\">b"),
                 QRectF(0, 0, 100, 0));
  QFont oczekiwana = Czcionka();
  oczekiwana.setBold(true);
  EXPECT_EQ(Opis(a.p.font()), Opis(oczekiwana));  // as just before the last font tag
}

TEST(RendererZnacznikow, DrawsFromTheTopLeftWithoutClippingAtTheBottom) {
  Plotno a;
  const QSizeF s =
      RysujZnaczniki(a.p, QStringLiteral("<b>Pierwsza linia</b><br>druga linia<br>trzecia<hr>"),
                     QRectF(20, 30, 300, 5));
  a.p.end();
  EXPECT_GT(s.height(), 40);
  EXPECT_EQ(CiemnePiksele(a.obraz, QRect(0, 0, 400, 29)), 0);
  EXPECT_EQ(CiemnePiksele(a.obraz, QRect(0, 0, 19, 300)), 0);
  // The last line lies well below the box's bottom edge, and was drawn.
  EXPECT_GT(CiemnePiksele(a.obraz, QRect(20, 30 + static_cast<int>(s.height()) - 20, 300, 20)), 0);
  if (const char* folder = std::getenv("DROGOWID_PNG"))
    a.obraz.save(QString::fromLocal8Bit(folder) + QStringLiteral("/linie.png"));
}

// The link under a point of the drawn text: its address over the link's words, nothing
// elsewhere; the hidden part takes no room.
TEST(RendererZnacznikow, LinkUnderAPoint) {
  const QFont f = Czcionka();
  const QString t =
      QStringLiteral("<z>ukryte|dane</z>jako: <a href=\"a.dat|/d/a.dat\">/d/a.dat</a> x");
  const QRectF pudelko(10, 20, 300, 100);
  const QFontMetricsF m(f);
  const double y = pudelko.top() + m.ascent() / 2;
  const double poLinku = pudelko.left() + m.horizontalAdvance(QStringLiteral("jako: "));
  EXPECT_EQ(OdnosnikZnacznikow(f, t, pudelko, QPointF(pudelko.left() + 2, y)), QString());
  EXPECT_EQ(OdnosnikZnacznikow(f, t, pudelko, QPointF(poLinku + 3, y)),
            QStringLiteral("a.dat|/d/a.dat"));
  EXPECT_EQ(OdnosnikZnacznikow(f, t, pudelko, QPointF(poLinku + 3, y + 3 * m.height())), QString());
}

TEST(RendererZnacznikow, Samples) {
  const char* folder = std::getenv("DROGOWID_PNG");
  if (!folder) GTEST_SKIP() << "DROGOWID_PNG names a folder for the sample pictures";
  Plotno a;
  double y = 5;
  for (const char* t : kTeksty) {
    const QRectF pudelko(10, y, 200, 0);
    a.p.setPen(QColor(220, 220, 255));
    const QSizeF s = RysujZnaczniki(a.p, QString::fromUtf8(t), pudelko, true);
    a.p.drawRect(QRectF(10, y, 200, s.height()));
    a.p.setPen(Qt::black);
    RysujZnaczniki(a.p, QString::fromUtf8(t), pudelko);
    y += s.height() + 8;
  }
  RysujZnaczniki(a.p,
                 QStringLiteral("<font color=\"clRed\"><b>zaległe</b></font> <u>podkreślone</u> "
                                "<font color=\"#C41E3A\" face=\"Liberation Mono\">mono</font> "
                                "<i>kursywa</i> <s>skreślone</s>"),
                 QRectF(10, y, 380, 0));
  a.p.end();
  a.obraz.save(QString::fromLocal8Bit(folder) + QStringLiteral("/probki.png"));
}

}  // namespace
}  // namespace drogowid
