/*
 * Prepares top-level Qt windows: a tab order following the layouts as laid out on screen, Ctrl+Tab
 * typing a tab in editable plain-text fields whose Tab moves focus on, and window geometry kept in
 * the registry. The collectors walk layouts and widgets recursively into an ordered list that
 * UstawKolejnoscTab chains with setTabOrder. Geometry is read at the first show and written at
 * each later hide by an event filter owned by the window. PrzygotujOkno runs all of this once per
 * window, guarded by a dynamic property.
 */
#include "widgets/ui/KolejnoscOkien.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <tuple>
#include <vector>

#include "base/Kodowanie.h"
#include "store/Rejestr.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {
namespace {

// Declared ahead because widgets and layouts recurse into each other.
void ZbierzUklad(QLayout* uklad, std::vector<QWidget*>& kolejne);

// Child windows are left to their own order. A tab widget is a stop before its pages; a focusable
// widget is a stop whose children are not visited; a stacked widget contributes every page, shown
// or not.
void ZbierzWidget(QWidget* w, std::vector<QWidget*>& kolejne) {
  if (!w || w->isWindow()) return;
  if (auto* zakladki = qobject_cast<QTabWidget*>(w)) {
    kolejne.push_back(w);
    for (int i = 0; i < zakladki->count(); ++i) ZbierzWidget(zakladki->widget(i), kolejne);
    return;
  }
  // A scrolled page is its fields, not a stop of its own.
  if (auto* obszar = qobject_cast<QScrollArea*>(w)) {
    ZbierzWidget(obszar->widget(), kolejne);
    return;
  }
  if (w->focusPolicy() & Qt::TabFocus) {
    kolejne.push_back(w);
    return;
  }
  if (auto* stos = qobject_cast<QStackedWidget*>(w)) {
    for (int i = 0; i < stos->count(); ++i) ZbierzWidget(stos->widget(i), kolejne);
    return;
  }
  if (w->layout()) ZbierzUklad(w->layout(), kolejne);
}

void ZbierzElement(QLayoutItem* e, std::vector<QWidget*>& kolejne) {
  if (!e) return;
  if (QWidget* w = e->widget())
    ZbierzWidget(w, kolejne);
  else if (QLayout* l = e->layout())
    ZbierzUklad(l, kolejne);
}

void ZbierzUklad(QLayout* uklad, std::vector<QWidget*>& kolejne) {
  // Row by row: label, field, then a spanning item.
  if (auto* f = qobject_cast<QFormLayout*>(uklad)) {
    for (int r = 0; r < f->rowCount(); ++r)
      for (auto rola : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
        ZbierzElement(f->itemAt(r, rola), kolejne);
    return;
  }
  if (auto* g = qobject_cast<QGridLayout*>(uklad)) {
    // Sorted by top-left cell, then by index, so the order follows the grid rather than insertion.
    std::vector<std::tuple<int, int, int>> miejsca;  // row, column, index
    for (int i = 0; i < g->count(); ++i) {
      int r = 0, k = 0, rs = 0, ks = 0;
      g->getItemPosition(i, &r, &k, &rs, &ks);
      miejsca.emplace_back(r, k, i);
    }
    std::sort(miejsca.begin(), miejsca.end());
    for (const auto& [r, k, i] : miejsca) ZbierzElement(g->itemAt(i), kolejne);
    return;
  }
  const auto* pudelko = qobject_cast<QBoxLayout*>(uklad);
  // Reversed box layouts are walked from the end so the order follows the screen.
  const bool odwrotnie = pudelko && (pudelko->direction() == QBoxLayout::RightToLeft ||
                                     pudelko->direction() == QBoxLayout::BottomToTop);
  const int n = uklad->count();
  for (int i = 0; i < n; ++i) ZbierzElement(uklad->itemAt(odwrotnie ? n - 1 - i : i), kolejne);
}

// With the field's Tab moving on, Ctrl+Tab types the tab character.
class FiltrTabulatora final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obiekt, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    auto* pole = qobject_cast<QPlainTextEdit*>(obiekt);
    if (!pole || k->key() != Qt::Key_Tab || !(k->modifiers() & Qt::ControlModifier)) return false;
    // Accepting the override keeps Ctrl+Tab from any shortcut and lets the key reach the field;
    // the key press itself is consumed after typing the tab.
    if (e->type() == QEvent::ShortcutOverride) {
      e->accept();  // the field takes it before any shortcut
      return false;
    }
    pole->insertPlainText(QStringLiteral("\t"));
    return true;
  }
};

const std::string& KluczOkien() {
  static const std::string k = "Software\\QPD\\Drogowid\\Okna";
  return k;
}

// The object name, else the class name, so unnamed windows of one class share an entry; a failed
// conversion gives an empty name.
std::string NazwaOkna(const QObject* okno) {
  const QString nazwa = okno->objectName().isEmpty()
                            ? QString::fromLatin1(okno->metaObject()->className())
                            : okno->objectName();
  return ZQt(nazwa).value_or(std::string());
}

// Expects "x,y,w,h", for example "10,20,640,480"; anything else, or a width or height below 50,
// counts as nothing stored.
bool CzytajPolozenie(const QWidget* okno, QRect& prostokat) {
  const std::string tekst =
      RegReadText(korzen::BiezacyUzytkownik, KluczOkien(), NazwaOkna(okno), "");
  const QStringList liczby = QString::fromLatin1(tekst.c_str()).split(QLatin1Char(','));
  if (liczby.size() != 4) return false;
  int v[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    v[i] = liczby[i].toInt(&ok);
    if (!ok) return false;
  }
  if (v[2] < 50 || v[3] < 50) return false;
  prostokat = QRect(v[0], v[1], v[2], v[3]);
  return true;
}

class PamiecPolozenia final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obiekt, QEvent* e) override {
    auto* okno = qobject_cast<QWidget*>(obiekt);
    if (!okno || !okno->isWindow()) return false;
    // Restores only at the first show; the flag is set even with nothing stored, so saving starts
    // from then on.
    if (e->type() == QEvent::Show && !przywrocone_) {
      przywrocone_ = true;
      QRect r;
      if (CzytajPolozenie(okno, r)) Przywroc(okno, r);
    } else if (e->type() == QEvent::Hide && przywrocone_ && !okno->isMinimized()) {
      // A minimized window is not saved; a maximized one saves its normal geometry.
      const QRect r = okno->isMaximized() ? okno->normalGeometry() : okno->geometry();
      const QString tekst =
          QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
      RegWriteText(korzen::BiezacyUzytkownik, KluczOkien(), NazwaOkna(okno),
                   tekst.toLatin1().toStdString());
    }
    return false;
  }

 private:
  // Uses the screen under the rectangle's centre, else the window's, else the primary. Size and
  // position are clamped to its free area: with a free area 0 to 1919 wide, a 400 wide rectangle
  // at 1800 moves to 1520. The minimum size can still enlarge it afterwards.
  static void Przywroc(QWidget* okno, QRect r) {
    const QScreen* ekran = QGuiApplication::screenAt(r.center());
    if (!ekran) ekran = okno->screen() ? okno->screen() : QGuiApplication::primaryScreen();
    if (ekran) {
      const QRect dostepne = ekran->availableGeometry();
      r.setWidth(std::min(r.width(), dostepne.width()));
      r.setHeight(std::min(r.height(), dostepne.height()));
      r.moveLeft(std::clamp(r.left(), dostepne.left(), dostepne.right() - r.width() + 1));
      r.moveTop(std::clamp(r.top(), dostepne.top(), dostepne.bottom() - r.height() + 1));
    }
    okno->resize(r.size().expandedTo(okno->minimumSize()));
    okno->move(r.topLeft());
  }

  bool przywrocone_ = false;
};

}  // namespace

void UstawKolejnoscTab(QWidget* okno) {
  if (!okno || !okno->layout()) return;
  std::vector<QWidget*> kolejne;
  ZbierzUklad(okno->layout(), kolejne);
  // Windows without a layout keep Qt's default order.
  for (size_t i = 1; i < kolejne.size(); ++i) QWidget::setTabOrder(kolejne[i - 1], kolejne[i]);
}

void TabPrzechodzi(QPlainTextEdit* pole) {
  pole->setTabChangesFocus(true);
  // The filter is the field's child, so it is deleted with the field.
  pole->installEventFilter(new FiltrTabulatora(pole));
}

bool KliknijDomyslny(QWidget* okno) {
  if (!okno) return false;
  // findChildren searches all descendants; the first visible, enabled default button is clicked.
  for (QPushButton* b : okno->findChildren<QPushButton*>())
    if (b->isDefault() && b->isVisible() && b->isEnabled()) {
      b->click();
      return true;
    }
  return false;
}

void PamietajPolozenie(QWidget* okno) {
  // The property keeps a second call from installing another filter.
  if (okno->property("drogowidPolozenie").toBool()) return;
  okno->setProperty("drogowidPolozenie", true);
  okno->installEventFilter(new PamiecPolozenia(okno));
}

bool MaZapamietanePolozenie(const QWidget* okno) {
  QRect r;
  return CzytajPolozenie(okno, r);
}

// Runs once per window; read-only fields keep their default Tab handling.
void PrzygotujOkno(QWidget* okno) {
  if (okno->property("drogowidPrzygotowane").toBool()) return;
  okno->setProperty("drogowidPrzygotowane", true);
  UstawKolejnoscTab(okno);
  for (QPlainTextEdit* p : okno->findChildren<QPlainTextEdit*>())
    if (!p->isReadOnly()) TabPrzechodzi(p);
  PamietajPolozenie(okno);
}

}  // namespace drogowid
