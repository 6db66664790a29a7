#pragma once
// Keys pressed in a shown window, as the window system would deliver them.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace drogowid::test {

// The window made active with the focus on `start`.
inline void Aktywuj(QWidget* okno, QWidget* start) {
  okno->show();
  QApplication::setActiveWindow(okno);
  start->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
}

inline void Nacisnij(Qt::Key klawisz, Qt::KeyboardModifiers mod = Qt::NoModifier,
                     const QString& tekst = {}) {
  QWidget* cel = QApplication::focusWidget();
  if (!cel) return;
  QKeyEvent wcisniety(QEvent::KeyPress, klawisz, mod, tekst);
  QApplication::sendEvent(cel, &wcisniety);
  QKeyEvent puszczony(QEvent::KeyRelease, klawisz, mod, tekst);
  if (QApplication::focusWidget()) QApplication::sendEvent(QApplication::focusWidget(), &puszczony);
  QApplication::processEvents();
}

// The name of the control that has the focus: the nearest one with an object name (the
// line edit inside a date or combo box counts as its box).
inline QString Skupiony() {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
      return w->objectName();
  return {};
}

// The controls reached by `ile` presses of Tab from the focus now.
inline QStringList Tabem(int ile, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  QStringList droga;
  for (int i = 0; i < ile; ++i) {
    Nacisnij(Qt::Key_Tab, mod);
    droga << Skupiony();
  }
  return droga;
}

}  // namespace drogowid::test
