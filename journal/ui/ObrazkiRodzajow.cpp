#include "journal/ui/ObrazkiRodzajow.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

#include "widgets/ui/RendererZnacznikow.h"

namespace drogowid {
namespace {

constexpr int kBok = 16;

QPixmap Rysuj(const std::function<void(QPainter&)>& rysuj) {
  QPixmap p(kBok, kBok);
  p.fill(Qt::transparent);
  QPainter m(&p);
  m.setRenderHint(QPainter::Antialiasing);
  rysuj(m);
  return p;
}

// A sheet of paper with a folded corner: the base of the document pictures.
void Kartka(QPainter& m, const QColor& tlo) {
  QPainterPath k;
  k.moveTo(3.5, 1.5);
  k.lineTo(10.5, 1.5);
  k.lineTo(13.5, 4.5);
  k.lineTo(13.5, 14.5);
  k.lineTo(3.5, 14.5);
  k.closeSubpath();
  m.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
  m.setBrush(tlo);
  m.drawPath(k);
  m.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
  m.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
}

void Linie(QPainter& m, const QColor& kolor, int od, int ile) {
  m.setPen(QPen(kolor, 1));
  for (int i = 0; i < ile; ++i) m.drawLine(QPointF(5, od + 2.5 * i), QPointF(12, od + 2.5 * i));
}

void Przelew(QPainter& m) {
  // Two accounts and the money going from one to the other.
  m.setPen(QPen(QColor(0x1f, 0x4e, 0x99), 1));
  m.setBrush(QColor(0xd6, 0xe4, 0xf7));
  m.drawRect(QRectF(0.5, 3.5, 5, 9));
  m.drawRect(QRectF(10.5, 3.5, 5, 9));
  m.setPen(QPen(QColor(0x1c, 0x8a, 0x2e), 1.6));
  m.drawLine(QPointF(4, 8), QPointF(11, 8));
  m.drawLine(QPointF(8.5, 5.5), QPointF(11, 8));
  m.drawLine(QPointF(8.5, 10.5), QPointF(11, 8));
}

void Zus(QPainter& m) {
  // A shield: the social insurance.
  QPainterPath t;
  t.moveTo(8, 1);
  t.lineTo(14, 3.5);
  t.cubicTo(14, 10, 11, 13, 8, 15);
  t.cubicTo(5, 13, 2, 10, 2, 3.5);
  t.closeSubpath();
  m.setPen(QPen(QColor(0x1b, 0x5e, 0x20), 1));
  m.setBrush(QColor(0x66, 0xbb, 0x6a));
  m.drawPath(t);
  m.setPen(QPen(Qt::white, 1.6));
  m.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
  m.drawLine(QPointF(4.5, 7.5), QPointF(11.5, 7.5));
}

void Podatki(QPainter& m) {
  // A form with a per cent sign.
  Kartka(m, QColor(0xff, 0xf3, 0xd6));
  m.setPen(QPen(QColor(0xb7, 0x1c, 0x1c), 1.3));
  m.setBrush(Qt::NoBrush);
  m.drawEllipse(QPointF(6, 6.5), 1.3, 1.3);
  m.drawEllipse(QPointF(11, 11.5), 1.3, 1.3);
  m.drawLine(QPointF(11.5, 5), QPointF(5.5, 13));
}

void Poczta(QPainter& m) {
  // An envelope.
  m.setPen(QPen(QColor(0x6d, 0x4c, 0x41), 1));
  m.setBrush(QColor(0xff, 0xf8, 0xe1));
  m.drawRect(QRectF(1.5, 3.5, 13, 9));
  m.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
  m.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
}

void Faktura(QPainter& m) {
  // A sheet with lines and a total.
  Kartka(m, Qt::white);
  Linie(m, QColor(0x78, 0x90, 0x9c), 5, 3);
  m.setPen(QPen(QColor(0x1f, 0x4e, 0x99), 1.5));
  m.drawLine(QPointF(8, 12.5), QPointF(12, 12.5));
}

void Magazyn(QPainter& m) {
  // A box of goods.
  m.setPen(QPen(QColor(0x6d, 0x4c, 0x41), 1));
  m.setBrush(QColor(0xd7, 0xa8, 0x6e));
  m.drawRect(QRectF(2.5, 5.5, 11, 9));
  m.setBrush(QColor(0xe8, 0xc3, 0x92));
  m.drawRect(QRectF(1.5, 2.5, 13, 3));
  m.drawLine(QPointF(8, 2.5), QPointF(8, 9));
}

void Kasowe(QPainter& m) {
  // Coins.
  m.setPen(QPen(QColor(0x8d, 0x6e, 0x00), 1));
  m.setBrush(QColor(0xff, 0xd5, 0x4f));
  m.drawEllipse(QRectF(1.5, 5.5, 9, 9));
  m.drawEllipse(QRectF(5.5, 1.5, 9, 9));
  m.setPen(QPen(QColor(0x8d, 0x6e, 0x00), 1.2));
  m.drawLine(QPointF(10, 4), QPointF(10, 8));
}

void Dokument(QPainter& m) {
  // Any other paper.
  Kartka(m, Qt::white);
  Linie(m, QColor(0x9e, 0x9e, 0x9e), 6, 3);
}

}  // namespace

void DodajObrazkiRodzajow() {
  static const bool dodane = [] {
    const std::pair<const char*, void (*)(QPainter&)> obrazki[] = {
        {"TDI_PRZELEW", Przelew}, {"TDI_ZUS", Zus},         {"TDI_PODATKI", Podatki},
        {"TDI_POCZTA", Poczta},   {"TDI_FAKTURA", Faktura}, {"TDI_MAGAZYN", Magazyn},
        {"TDI_KASOWE", Kasowe},   {"TDI_", Dokument},
    };
    for (const auto& [nazwa, rysuj] : obrazki)
      DodajObrazZnacznikow(QLatin1String(nazwa), [rysuj] { return Rysuj(rysuj); });
    return true;
  }();
  (void)dodane;
}

}  // namespace drogowid
