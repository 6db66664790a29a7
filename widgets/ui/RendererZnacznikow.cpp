#include "widgets/ui/RendererZnacznikow.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Znaczniki.h"

namespace drogowid {
namespace {

using znaczniki::Styl;

std::function<QPixmap(const QString&)>& Zrodlo() {
  static std::function<QPixmap(const QString&)> zrodlo = [](const QString& nazwa) {
    QPixmap p(QStringLiteral(":/obrazy/") + nazwa + QStringLiteral(".png"));
    if (p.isNull()) p = QPixmap(QStringLiteral(":/obrazy/") + nazwa);
    return p;
  };
  return zrodlo;
}

QHash<QString, QPixmap>& Obrazy() {
  static QHash<QString, QPixmap> obrazy;
  // Pictures must go before the application object does.
  static const bool sprzatanie = (qAddPostRoutine([] { obrazy.clear(); }), true);
  (void)sprzatanie;
  return obrazy;
}

QHash<QString, std::function<QPixmap()>>& Rysowane() {
  static QHash<QString, std::function<QPixmap()>> rysowane;
  return rysowane;
}

QPixmap Obraz(const QString& nazwa) {
  auto it = Obrazy().find(nazwa);
  if (it == Obrazy().end()) {
    const auto r = Rysowane().constFind(nazwa);
    it = Obrazy().insert(nazwa, r != Rysowane().cend() ? (*r)() : Zrodlo()(nazwa));
  }
  return *it;
}

double Dpi(QPaintDevice* urzadzenie) {
  return urzadzenie ? urzadzenie->logicalDpiY() : 96.0;
}

Styl StylCzcionki(const QFont& f, QPaintDevice* urzadzenie, QColor kolor) {
  Styl s;
  s.kroj = f.family().toStdString();
  s.punkty = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / Dpi(urzadzenie);
  s.pogrubienie = f.bold();
  s.kursywa = f.italic();
  s.podkreslenie = f.underline();
  s.przekreslenie = f.strikeOut();
  s.kolor = kolor.rgb() & 0xFFFFFFu;
  return s;
}

class MetrykaQt final : public znaczniki::Metryka {
 public:
  MetrykaQt(const QFont& baza, QPaintDevice* urzadzenie)
      : baza_(baza),
        urzadzenie_(urzadzenie),
        stylBazy_(StylCzcionki(baza, urzadzenie, Qt::black)) {}

  const Styl& StylBazy() const { return stylBazy_; }

  QFont Czcionka(const Styl& s) const {
    QFont f = baza_;
    if (s.kroj != stylBazy_.kroj) f.setFamily(QString::fromStdString(s.kroj));
    if (s.punkty != stylBazy_.punkty && s.punkty > 0) f.setPointSizeF(s.punkty);
    if (s.pogrubienie != stylBazy_.pogrubienie) f.setBold(s.pogrubienie);
    if (s.kursywa != stylBazy_.kursywa) f.setItalic(s.kursywa);
    if (s.podkreslenie != stylBazy_.podkreslenie) f.setUnderline(s.podkreslenie);
    if (s.przekreslenie != stylBazy_.przekreslenie) f.setStrikeOut(s.przekreslenie);
    return f;
  }

  double Szerokosc(const Styl& s, std::string_view tekst) override {
    return Miary(s).horizontalAdvance(
        QString::fromUtf8(tekst.data(), static_cast<qsizetype>(tekst.size())));
  }

  znaczniki::MiaraLinii Linia(const Styl& s) override {
    const QFontMetricsF& m = Miary(s);
    return {m.ascent(), m.descent()};
  }

  void Obrazek(std::string_view nazwa, double& szerokosc, double& wysokosc) override {
    const QPixmap p = Obraz(QString::fromUtf8(nazwa.data(), static_cast<qsizetype>(nazwa.size())));
    // Pictures are in screen pixels (1/96 inch) on every device.
    const double skala = Dpi(urzadzenie_) / 96.0;
    szerokosc = p.isNull() ? 0 : p.width() * skala;
    wysokosc = p.isNull() ? 0 : p.height() * skala;
  }

 private:
  const QFontMetricsF& Miary(const Styl& s) {
    // The link's address does not change the font.
    const auto taSama = [&s](const Styl& k) {
      return k.kroj == s.kroj && k.punkty == s.punkty && k.pogrubienie == s.pogrubienie &&
             k.kursywa == s.kursywa && k.podkreslenie == s.podkreslenie &&
             k.przekreslenie == s.przekreslenie && k.kolor == s.kolor;
    };
    for (auto& [styl, miary] : miary_)
      if (taSama(styl)) return miary;
    Styl klucz = s;
    klucz.odnosnik.clear();
    const QFont f = Czcionka(klucz);
    miary_.emplace_back(klucz, urzadzenie_ ? QFontMetricsF(f, urzadzenie_) : QFontMetricsF(f));
    return miary_.back().second;
  }

  QFont baza_;
  QPaintDevice* urzadzenie_;
  Styl stylBazy_;
  std::vector<std::pair<Styl, QFontMetricsF>> miary_;
};

// Measures of the last few fonts and devices: lists and grids measure thousands of
// texts in one font, and building font metrics is the dearest part of a short text.
MetrykaQt& Metryka(const QFont& czcionka, QPaintDevice* urzadzenie) {
  struct Wpis {
    QFont czcionka;
    QPaintDevice* urzadzenie;
    int dpiX, dpiY;
    std::unique_ptr<MetrykaQt> metryka;
  };
  static std::vector<Wpis> wpisy;
  // Fonts must go before the application object does.
  static const bool sprzatanie = (qAddPostRoutine([] { wpisy.clear(); }), true);
  (void)sprzatanie;
  const int dpiX = urzadzenie ? urzadzenie->logicalDpiX() : 0;
  const int dpiY = urzadzenie ? urzadzenie->logicalDpiY() : 0;
  for (size_t i = 0; i < wpisy.size(); ++i) {
    Wpis& w = wpisy[i];
    if (w.urzadzenie == urzadzenie && w.dpiX == dpiX && w.dpiY == dpiY && w.czcionka == czcionka &&
        w.czcionka.resolveMask() == czcionka.resolveMask()) {
      if (i != 0) std::swap(wpisy[0], wpisy[i]);
      return *wpisy[0].metryka;
    }
  }
  if (wpisy.size() >= 4) wpisy.pop_back();
  wpisy.insert(wpisy.begin(), Wpis{czcionka, urzadzenie, dpiX, dpiY,
                                   std::make_unique<MetrykaQt>(czcionka, urzadzenie)});
  return *wpisy[0].metryka;
}

znaczniki::Wyrownanie Wyrownanie(Qt::Alignment a) {
  if (a & Qt::AlignHCenter) return znaczniki::Wyrownanie::Srodek;
  if (a & Qt::AlignRight) return znaczniki::Wyrownanie::Prawo;
  return znaczniki::Wyrownanie::Lewo;
}

}  // namespace

QSizeF RysujZnaczniki(QPainter& painter, const QString& tekst, const QRectF& pudelko,
                      bool tylkoMierz, Qt::Alignment wyrownanie, bool zawijaj) {
  QPaintDevice* urzadzenie = painter.device();
  const QFont poczatkowa = painter.font();
  MetrykaQt& metryka = Metryka(poczatkowa, urzadzenie);
  Styl start = metryka.StylBazy();
  start.kolor = painter.pen().color().rgb() & 0xFFFFFFu;
  const znaczniki::Uklad u = znaczniki::Rozloz(tekst.toStdString(), start, pudelko.width(), metryka,
                                               Wyrownanie(wyrownanie), zawijaj);
  if (!tylkoMierz) {
    const QPen pioro = painter.pen();
    const QBrush pedzel = painter.brush();
    // Neighbouring words and blanks of one style on one line are drawn as one run, and
    // the font and pen are set only when they change: a printed page then holds a few
    // text objects per line instead of one per word.
    const Styl* ustawiony = nullptr;
    const Styl* stylRunu = nullptr;
    std::string run;
    QPointF poczatekRunu;
    double koniecRunu = 0;
    const auto rysujRun = [&] {
      if (run.empty()) return;
      if (!ustawiony || !(*ustawiony == *stylRunu)) {
        painter.setFont(metryka.Czcionka(*stylRunu));
        painter.setPen(QColor::fromRgb(stylRunu->kolor));
        ustawiony = stylRunu;
      }
      painter.drawText(poczatekRunu, QString::fromStdString(run));
      run.clear();
    };
    for (const auto& e : u.elementy) {
      const double x = pudelko.left() + e.x;
      const double y = pudelko.top() + e.y;
      if (e.rodzaj == znaczniki::Element::Rodzaj::Tekst) {
        if (!run.empty() && e.styl == *stylRunu && y == poczatekRunu.y() &&
            std::abs(x - koniecRunu) < 0.01) {
          run += e.tekst;
        } else {
          rysujRun();
          run = e.tekst;
          stylRunu = &e.styl;
          poczatekRunu = QPointF(x, y);
        }
        koniecRunu = x + e.szerokosc;
        continue;
      }
      rysujRun();
      ustawiony = nullptr;
      switch (e.rodzaj) {
        case znaczniki::Element::Rodzaj::Tekst:
          break;
        case znaczniki::Element::Rodzaj::Obrazek:
          painter.drawPixmap(QRectF(x, y, e.szerokosc, e.wysokosc),
                             Obraz(QString::fromStdString(e.tekst)), QRectF());
          break;
        case znaczniki::Element::Rodzaj::Linia: {
          QPen czarne(Qt::black);
          czarne.setCosmetic(true);
          czarne.setWidth(0);
          painter.setPen(czarne);
          painter.drawLine(QPointF(x, y), QPointF(x + e.szerokosc, y));
          break;
        }
      }
    }
    rysujRun();
    painter.setPen(pioro);
    painter.setBrush(pedzel);
  }
  painter.setFont(metryka.Czcionka(u.stylKoncowy));
  return {u.szerokosc, u.wysokosc};
}

QString OdnosnikZnacznikow(const QFont& czcionka, const QString& tekst, const QRectF& pudelko,
                           const QPointF& punkt, Qt::Alignment wyrownanie) {
  MetrykaQt& metryka = Metryka(czcionka, nullptr);
  const znaczniki::Uklad u = znaczniki::Rozloz(tekst.toStdString(), metryka.StylBazy(),
                                               pudelko.width(), metryka, Wyrownanie(wyrownanie));
  const QPointF p = punkt - pudelko.topLeft();
  for (const auto& e : u.elementy) {
    if (e.rodzaj != znaczniki::Element::Rodzaj::Tekst || e.styl.odnosnik.empty()) continue;
    const znaczniki::MiaraLinii m = metryka.Linia(e.styl);
    if (p.x() >= e.x && p.x() < e.x + e.szerokosc && p.y() >= e.y - m.wznoszenie &&
        p.y() < e.y + m.zejscie)
      return QString::fromStdString(e.styl.odnosnik).trimmed();
  }
  return {};
}

QColor TloZaznaczeniaZnacznikow(const QPalette& paleta) {
  const QColor z = paleta.color(QPalette::Highlight);
  const QColor t = paleta.color(QPalette::Base);
  const auto miesz = [](int a, int b) { return b + (a - b) * 3 / 10; };
  return QColor(miesz(z.red(), t.red()), miesz(z.green(), t.green()), miesz(z.blue(), t.blue()));
}

QSizeF MierzZnaczniki(const QFont& czcionka, const QString& tekst, double szerokosc,
                      QPaintDevice* urzadzenie) {
  MetrykaQt& metryka = Metryka(czcionka, urzadzenie);
  const znaczniki::Uklad u =
      znaczniki::Rozloz(tekst.toStdString(), metryka.StylBazy(), szerokosc, metryka);
  return {u.szerokosc, u.wysokosc};
}

double NajszerszeSlowoZnacznikow(const QFont& czcionka, const QString& tekst,
                                 QPaintDevice* urzadzenie) {
  MetrykaQt& metryka = Metryka(czcionka, urzadzenie);
  return znaczniki::Rozloz(tekst.toStdString(), metryka.StylBazy(), 0, metryka).najszerszeSlowo;
}

double WysokoscZnacznikow(const QFont& czcionka, const QString& tekst, QPaintDevice* urzadzenie) {
  // Nothing wraps, so no width matters: only the lines' fonts and pictures are measured.
  class BezSzerokosci final : public znaczniki::Metryka {
   public:
    explicit BezSzerokosci(MetrykaQt& m) : m_(m) {}
    double Szerokosc(const Styl&, std::string_view) override { return 0; }
    znaczniki::MiaraLinii Linia(const Styl& s) override { return m_.Linia(s); }
    void Obrazek(std::string_view nazwa, double& szer, double& wys) override {
      m_.Obrazek(nazwa, szer, wys);
    }

   private:
    MetrykaQt& m_;
  };
  MetrykaQt& metryka = Metryka(czcionka, urzadzenie);
  BezSzerokosci bez(metryka);
  return znaczniki::Rozloz(tekst.toStdString(), metryka.StylBazy(), 0, bez).wysokosc;
}

QString TekstZnacznikow(const QString& tekst) {
  return QString::fromStdString(znaczniki::TekstBezZnacznikow(tekst.toStdString()));
}

void DodajObrazZnacznikow(const QString& nazwa, std::function<QPixmap()> rysuj) {
  Rysowane().insert(nazwa, std::move(rysuj));
  Obrazy().remove(nazwa);
}

void UstawZrodloObrazow(std::function<QPixmap(const QString& nazwa)> zrodlo) {
  Zrodlo() = std::move(zrodlo);
  Obrazy().clear();
}

}  // namespace drogowid
