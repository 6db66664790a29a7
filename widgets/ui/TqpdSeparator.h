#pragma once
// A horizontal dividing line.

#include <QFrame>

namespace drogowid {

class TqpdSeparator : public QFrame {
  Q_OBJECT
 public:
  explicit TqpdSeparator(QWidget* parent = nullptr) : QFrame(parent) {
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
  }
};

}  // namespace drogowid
