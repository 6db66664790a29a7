#include "widgets/ui/TqpdHtmlLabel.h"

namespace drogowid {

TqpdHtmlLabel::TqpdHtmlLabel(const QString& znaczniki, QWidget* parent)
    : TqpdClickableLabel(znaczniki, parent) {
  UstawHtmlAware(true);
  UstawHover(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QSizePolicy p = sizePolicy();
  p.setHeightForWidth(true);
  setSizePolicy(p);
}

}  // namespace drogowid
