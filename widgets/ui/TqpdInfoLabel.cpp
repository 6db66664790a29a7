#include "widgets/ui/TqpdInfoLabel.h"

#include <QMetaMethod>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {

TqpdInfoLabel::TqpdInfoLabel(QWidget* parent) : TqpdClickableLabel(QStringLiteral("?"), parent) {
  setFixedSize(17, 15);
  setAlignment(Qt::AlignCenter);
  UstawBorder(true);
  UstawHover(true);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
  setPalette(p);
}

void TqpdInfoLabel::Nacisnij() {
  if (!info_.isEmpty()) {
    QString tekst = info_.join(QStringLiteral("\r\n"));
    // A character the code page lacks cannot reach the message dialog: shown as "?".
    std::string bajty;
    for (const QChar c : tekst) {
      const auto b = BajtCp1250(c.unicode());
      bajty += static_cast<char>(b ? *b : '?');
    }
    // Not Blad, which would mark it as an error: "*" makes the handler show information.
    throw Wyjatek("*" + bajty);
  }
  if (isSignalConnected(QMetaMethod::fromSignal(&TqpdClickableLabel::Click))) {
    emit Click();
    return;
  }
  Blad(
      cp("Pomoc nie jest dostępna.\r\nNowsze wersje programu, a z nimi pomoc, znajdziesz na "
         "stronie aktualizacji producenta."));
}

}  // namespace drogowid
