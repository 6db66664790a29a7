#pragma once
// The "?" label: 17 x 15 pixels, centred "?", light background, a border and an underline
// under the mouse. A click shows its information text (the lines of InfoText) as an
// information message: it raises the error "*" + text, which the error handler shows.
// Without a text and without a click handler it raises that no help is available.

#include <QStringList>

#include "widgets/ui/TqpdClickableLabel.h"

namespace drogowid {

class TqpdInfoLabel : public TqpdClickableLabel {
  Q_OBJECT
 public:
  explicit TqpdInfoLabel(QWidget* parent = nullptr);

  const QStringList& InfoText() const { return info_; }
  void UstawInfoText(const QStringList& linie) { info_ = linie; }

  void Nacisnij() override;

 private:
  QStringList info_;
};

}  // namespace drogowid
