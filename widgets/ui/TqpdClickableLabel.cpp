/*
 * A clickable label whose caption is split at Kreska into a title and a detail; ZnacznikiTytulu
 * and ZnacznikiSzczegolu turn both into mark-up, sizeHint and heightForWidth measure them, and
 * paintEvent draws them. The detail is laid out first at the right, and the title's box is
 * narrowed by its width. Each flag setter stores its flag and calls Zmiana so that layout and
 * painting follow. A mouse press, or Enter and Space, runs Nacisnij (the menu or Click), except
 * that a press on a mark-up link is handled first. A completed click, Enter or Space, and the
 * first showing run Zakoncz.
 */
#include "widgets/ui/TqpdClickableLabel.h"

#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

#include "store/Poczta.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/RendererZnacznikow.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdPanel.h"

namespace drogowid {
namespace {

// The gap in pixels between the title and the detail; sizeHint and paintEvent must use the same
// value or the title would be cut.
constexpr int kOdstepSzczegolu = 8;

// Rounds up to whole pixels but ignores floating-point noise under 0.001: 12.0004 gives 12, while
// 12.2 gives 13.
int WGore(double v) {
  return static_cast<int>(std::ceil(v - 0.001));
}

}  // namespace

TqpdClickableLabel::TqpdClickableLabel(const QString& podpis, QWidget* parent)
    : QLabel(podpis, parent) {
  // hover_ starts true, so the pointing cursor and the Tab stop here match a label that acts.
  setCursor(Qt::PointingHandCursor);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setFocusPolicy(Qt::TabFocus);
}

void TqpdClickableLabel::Zmiana() {
  // Decorations and borders change the size hint, so the layout is told before the repaint.
  updateGeometry();
  update();
}

void TqpdClickableLabel::UstawHover(bool wlacz) {
  // A heading or a caption does not act: no Tab stop.
  setFocusPolicy(wlacz ? Qt::TabFocus : Qt::NoFocus);
  hover_ = wlacz;
  setCursor(wlacz ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}
void TqpdClickableLabel::UstawDotLeft(bool wlacz) {
  kropka_ = wlacz;
  Zmiana();
}
void TqpdClickableLabel::UstawArrowRight(bool wlacz) {
  strzalka_ = wlacz;
  Zmiana();
}
void TqpdClickableLabel::UstawArrowRightDouble(bool wlacz) {
  podwojna_ = wlacz;
  Zmiana();
}
void TqpdClickableLabel::UstawDropArrowRight(bool wlacz) {
  rozwijana_ = wlacz;
  Zmiana();
}
void TqpdClickableLabel::UstawHtmlAware(bool wlacz) {
  html_ = wlacz;
  Zmiana();
}
void TqpdClickableLabel::UstawHtmlCenterText(bool wlacz) {
  srodek_ = wlacz;
  Zmiana();
}
void TqpdClickableLabel::UstawInnerBorder(bool wlacz) {
  ramkaWewn_ = wlacz;
  Zmiana();
}
void TqpdClickableLabel::UstawBorder(bool wlacz) {
  ramka_ = wlacz;
  Zmiana();
}

// The "|" between the title and the detail; in mark-up one inside a tag (a link's
// address) or in a hidden "<z>" part does not count.
qsizetype TqpdClickableLabel::Kreska() const {
  const QString podpis = text();
  // In plain text every '|' counts, even one that stands inside something that looks like a tag.
  if (!html_) return podpis.indexOf(QLatin1Char('|'));
  for (qsizetype i = 0; i < podpis.size(); ++i) {
    if (podpis[i] == QLatin1Char('|')) return i;
    // On '<' the scan jumps to the tag's '>', or for "<z>" to the start of "</z>", so a '|' inside
    // a link address or a hidden part is skipped; for "a<a href=\"x|y\">b</a>|c" the result is the
    // last '|'.
    if (podpis[i] != QLatin1Char('<')) continue;
    const bool ukryta = podpis.mid(i, 3).compare(QLatin1String("<z>"), Qt::CaseInsensitive) == 0;
    const qsizetype koniec = ukryta ? podpis.indexOf(QLatin1String("</z>"), i, Qt::CaseInsensitive)
                                    : podpis.indexOf(QLatin1Char('>'), i);
    // An unclosed tag or "<z>" means no detail at all: the whole caption is treated as the title.
    if (koniec < 0) return -1;
    i = koniec;
  }
  return -1;
}

QString TqpdClickableLabel::ZnacznikiTytulu() const {
  const QString podpis = text();
  const qsizetype kreska = Kreska();
  const QString tytul = kreska >= 0 ? podpis.left(kreska) : podpis;
  // Plain captions are escaped so that '<' and '&' show as written once the text goes through the
  // mark-up renderer.
  QString m = html_ ? tytul : tytul.toHtmlEscaped();
  if (kropka_) m = QStringLiteral("\u00B7 ") + m;
  // A drop-down wins over the single arrows, and the double flag only picks its glyph: with both
  // flags set, "Title" becomes "Title…  »".
  if (rozwijana_)
    m += podwojna_ ? QStringLiteral("\u2026  \u00BB") : QStringLiteral("\u2026  \u203A");
  else if (podwojna_)
    m += QStringLiteral(" \u00BB");
  else if (strzalka_)
    m += QStringLiteral(" \u203A");
  // Centring is only added in mark-up mode, so a plain caption ignores srodek_.
  if (html_ && srodek_) m = QStringLiteral("<p align=\"alCenter\">") + m;
  return m;
}

QString TqpdClickableLabel::ZnacznikiSzczegolu() const {
  const QString podpis = text();
  const qsizetype kreska = Kreska();
  if (kreska < 0) return {};
  // Everything after the first counted '|' is the detail, later '|' characters included.
  const QString szczegol = podpis.mid(kreska + 1);
  return html_ ? szczegol : szczegol.toHtmlEscaped();
}

int TqpdClickableLabel::Odstep() const {
  // The inset on each side: 1 pixel always, 1 more for the outer border and 2 for the inner one,
  // for example 4 with both borders.
  return (ramka_ ? 1 : 0) + (ramkaWewn_ ? 2 : 0) + 1;
}

QSize TqpdClickableLabel::sizeHint() const {
  // A width of 0 means no wrapping, so the hint is the title's natural one-line width.
  const QSizeF t = MierzZnaczniki(font(), ZnacznikiTytulu(), 0);
  QSizeF s = t;
  const QString szczegol = ZnacznikiSzczegolu();
  if (!szczegol.isEmpty()) {
    // The detail is measured in the non-bold font because paintEvent draws it that way.
    QFont zwykla = font();
    zwykla.setBold(false);
    const QSizeF d = MierzZnaczniki(zwykla, szczegol, 0);
    // The title and the detail sit side by side: a title 80 wide and a detail 40 wide need 80 + 8
    // + 40 = 128.
    s = QSizeF(t.width() + kOdstepSzczegolu + d.width(), std::max(t.height(), d.height()));
  }
  const QMargins m = contentsMargins();
  return QSize(WGore(s.width()) + 2 * Odstep() + m.left() + m.right(),
               WGore(s.height()) + 2 * Odstep() + m.top() + m.bottom());
}

QSize TqpdClickableLabel::minimumSizeHint() const {
  const QSize s = sizeHint();
  // The width may shrink to 16 so that layouts can squeeze the label; heightForWidth then gives
  // the height of the wrapped title.
  return QSize(std::min(s.width(), 16), s.height());
}

int TqpdClickableLabel::heightForWidth(int szerokosc) const {
  const QMargins m = contentsMargins();
  const int wnetrze = szerokosc - 2 * Odstep() - m.left() - m.right();
  // The width is clamped to at least 1 because a width of 0 or less would disable wrapping in
  // MierzZnaczniki.
  QSizeF t = MierzZnaczniki(font(), ZnacznikiTytulu(), std::max(1, wnetrze));
  const QString szczegol = ZnacznikiSzczegolu();
  if (!szczegol.isEmpty()) {
    QFont zwykla = font();
    zwykla.setBold(false);
    // The detail is measured unwrapped here and only raises the height when it is taller than the
    // title.
    t.setHeight(std::max(t.height(), MierzZnaczniki(zwykla, szczegol, 0).height()));
  }
  return WGore(t.height()) + 2 * Odstep() + m.top() + m.bottom();
}

void TqpdClickableLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = contentsRect();
  if (ramka_) {
    p.setPen(palette().color(QPalette::Mid));
    // The width and height are shrunk by 1 so that the 1-pixel pen stays inside the contents
    // rectangle.
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
  if (ramkaWewn_) {
    // The inner border sits one pixel inside the outer one, or at the edge's second pixel when
    // there is no outer border.
    const int z = ramka_ ? 2 : 1;
    p.setPen(palette().color(QPalette::Midlight));
    p.drawRect(r.adjusted(z, z, -z - 1, -z - 1));
  }
  const int o = Odstep();
  QRectF pole = QRectF(r).adjusted(o, o, -o, -o);
  QFont f = font();
  // The underline is only shown on labels that act, and only while the mouse is over them or they
  // have the focus.
  if (hover_ && (podMysza_ || hasFocus())) f.setUnderline(true);
  if (hasFocus()) {
    // Where the keyboard is, as a button shows it.
    QStyleOptionFocusRect ramka;
    ramka.initFrom(this);
    ramka.rect = r.adjusted(0, 0, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &ramka, &p, this);
  }
  // RysujZnaczniki restores pen and brush, so the foreground colour set once here serves both the
  // detail and the title.
  p.setPen(palette().color(foregroundRole()));

  const QString szczegol = ZnacznikiSzczegolu();
  QFont zwykla = f;
  zwykla.setBold(false);
  double szerSzczegolu = 0;
  if (!szczegol.isEmpty()) {
    // The unwrapped width is what is cut from the title's box; the detail is then measured at the
    // full width to centre it vertically.
    szerSzczegolu = MierzZnaczniki(zwykla, szczegol, 0, this).width();
    p.setFont(zwykla);
    const QSizeF d = MierzZnaczniki(zwykla, szczegol, pole.width(), this);
    // The text is centred vertically only when AlignVCenter is set, and never starts above the top
    // of the box.
    const double y = alignment() & Qt::AlignVCenter ? (pole.height() - d.height()) / 2 : 0;
    RysujZnaczniki(p, szczegol, pole.translated(0, std::max(0.0, y)), false, Qt::AlignRight);
  }
  QRectF poleTytulu = pole;
  if (!szczegol.isEmpty())
    poleTytulu.setRight(std::max(pole.left() + 1, pole.right() - szerSzczegolu - kOdstepSzczegolu));
  const QString tytul = ZnacznikiTytulu();
  const QSizeF t = MierzZnaczniki(f, tytul, poleTytulu.width(), this);
  const double y = alignment() & Qt::AlignVCenter ? (poleTytulu.height() - t.height()) / 2 : 0;
  // The font is set again because the detail left the non-bold font (or the font of its last tag)
  // in force.
  p.setFont(f);
  RysujZnaczniki(p, tytul, poleTytulu.translated(0, std::max(0.0, y)), false,
                 alignment() & Qt::AlignHorizontal_Mask);
}

void TqpdClickableLabel::Nacisnij() {
  if (menu_) {
    // The menu opens below the label, at its bottom-left corner, and Click is not emitted.
    menu_->popup(mapToGlobal(rect().bottomLeft()));
    return;
  }
  emit Click();
}

void TqpdClickableLabel::Zakoncz() {
  // cel_ is a QPointer, so a deleted target gives null and nothing is toggled.
  if (auto* panel = qobject_cast<TqpdPanel*>(cel_.data())) panel->Przelacz();
}

void TqpdClickableLabel::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QLabel::mousePressEvent(e);
  e->accept();
  // Links are looked up only when there is no detail, since OdnosnikZnacznikow lays the title out
  // over the whole inset box, as paintEvent does only without a detail.
  if (html_ && Kreska() < 0) {
    const double o = Odstep();
    const QString adres = OdnosnikZnacznikow(
        font(), ZnacznikiTytulu(), QRectF(contentsRect()).adjusted(o, o, -o, -o), e->position());
    if (adres.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
      ZObslugaBledow([&] {
        // The 7 characters of "mailto:" are dropped; an address with a character Windows-1250
        // lacks makes ZQt fail, and no mail is started.
        if (const auto doKogo = ZQt(adres.mid(7))) NapiszDo(*doKogo);
        return true;
      });
      return;
    }
    if (!adres.isEmpty()) {
      emit KlikLinku(adres);
      return;
    }
  }
  Nacisnij();
}

void TqpdClickableLabel::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QLabel::mouseReleaseEvent(e);
  e->accept();
  // The press has already acted, so the release only runs the completion, and only when the button
  // is released inside the label.
  if (rect().contains(e->position().toPoint())) Zakoncz();
}

void TqpdClickableLabel::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // Any modifier other than the keypad one leaves the key to QLabel, so Shift+Enter does not
      // press the label.
      if (e->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) break;
      e->accept();
      // The key does both halves of a mouse click: the press action, then the completion.
      Nacisnij();
      Zakoncz();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
      e->accept();
      // Down moves to the next control and Up to the previous one.
      focusNextPrevChild(e->key() == Qt::Key_Down);
      return;
    default:
      break;
  }
  QLabel::keyPressEvent(e);
}

void TqpdClickableLabel::focusInEvent(QFocusEvent* e) {
  QLabel::focusInEvent(e);
  // A repaint shows or removes the focus frame and the focus underline.
  update();
}

void TqpdClickableLabel::focusOutEvent(QFocusEvent* e) {
  QLabel::focusOutEvent(e);
  update();
}

void TqpdClickableLabel::enterEvent(QEnterEvent* e) {
  podMysza_ = true;
  // A repaint is only needed when hovering changes the drawing, that is, the underline.
  if (hover_) update();
  QLabel::enterEvent(e);
}

void TqpdClickableLabel::leaveEvent(QEvent* e) {
  podMysza_ = false;
  if (hover_) update();
  QLabel::leaveEvent(e);
}

void TqpdClickableLabel::showEvent(QShowEvent* e) {
  QLabel::showEvent(e);
  // pokazany_ makes the collapse happen on the first show only, so a later hide and show keeps the
  // panel's state.
  if (pokazany_) return;
  pokazany_ = true;
  Zakoncz();  // the window has been loaded: its filter panel starts collapsed
}

}  // namespace drogowid
