#include "app/ui/Aplikacja.h"

#include <QEvent>
#include <QStyle>
#include <QWidget>

#include <exception>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "startup/Start.h"

namespace drogowid {

Aplikacja::Aplikacja(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplikacja::notify(QObject* odbiorca, QEvent* zdarzenie) {
  return ZObslugaBledow([&] {
    if (standardowe_ && zdarzenie->type() == QEvent::WindowActivate && odbiorca->isWidgetType()) {
      auto* okno = static_cast<QWidget*>(odbiorca);
      if (okno->isWindow()) NadajKoloryStandardowe(okno);
    }
    return QApplication::notify(odbiorca, zdarzenie);
  });
}

void NadajKoloryStandardowe(QWidget* okno) {
  const QPalette systemowa = QApplication::style()->standardPalette();
  okno->setPalette(systemowa);
  for (QWidget* w : okno->findChildren<QWidget*>()) w->setPalette(systemowa);
}

}  // namespace drogowid
