#include "app/ui/Aplikacja.h"

#include <QEvent>
#include <QStyle>
#include <QWidget>

#include <exception>

#include "app/Start.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"

namespace drogowid {

Aplikacja::Aplikacja(int& argc, char** argv) : QApplication(argc, argv) {}

void PokazWyjatek(std::exception_ptr wyjatek) {
  try {
    std::rethrow_exception(wyjatek);
  } catch (const KoniecProgramu& k) {
    QApplication::exit(k.kod);
  } catch (const Wyjatek& e) {
    Potwierdz(e.Komunikat());
  } catch (const std::exception& e) {
    // Library messages are English UTF-8; what the code page cannot hold is dropped.
    std::string tekst;
    for (const char c : std::string(e.what()))
      if (static_cast<unsigned char>(c) < 128) tekst += c;
    Potwierdz("%" + (tekst.empty() ? cp("Nieznany błąd.") : tekst));
  } catch (...) {
    Potwierdz(cp("%Nieznany błąd."));
  }
}

bool ZObslugaBledow(const std::function<bool()>& obsluga) {
  try {
    return obsluga();
  } catch (...) {
    UstawKursor(kursor::Domyslny);
    PokazWyjatek(std::current_exception());
    return false;
  }
}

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
