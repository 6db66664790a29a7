#pragma once
// A label whose caption is list mark-up, word-wrapped to its width and as high as its
// text (summary lines, party cards, message texts). It is a clickable label without the
// hand cursor and the hover underline.

#include "widgets/ui/TqpdClickableLabel.h"

namespace drogowid {

class TqpdHtmlLabel : public TqpdClickableLabel {
  Q_OBJECT
 public:
  explicit TqpdHtmlLabel(const QString& znaczniki = {}, QWidget* parent = nullptr);
};

}  // namespace drogowid
