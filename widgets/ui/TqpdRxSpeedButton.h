#pragma once
// A small flat picture button whose hint says what it does ("zapisz wszystko").

#include <QToolButton>

namespace drogowid {

class TqpdRxSpeedButton : public QToolButton {
  Q_OBJECT
 public:
  explicit TqpdRxSpeedButton(const QIcon& obrazek = {}, const QString& podpowiedz = {},
                             QWidget* parent = nullptr)
      : QToolButton(parent) {
    setAutoRaise(true);
    setIcon(obrazek);
    setToolTip(podpowiedz);
    setFocusPolicy(Qt::NoFocus);
  }
  QString Hint() const { return toolTip(); }
  void UstawHint(const QString& podpowiedz) { setToolTip(podpowiedz); }
};

}  // namespace drogowid
