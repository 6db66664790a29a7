#include "app/ui/Aplikacja.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QTranslator>
#include <QWidget>

#include <cstring>
#include <exception>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "startup/Start.h"
#include "widgets/ui/KolejnoscOkien.h"

namespace drogowid {

namespace {

// The program's own windows, except those that size themselves to their text each time
// (messages, prompts) and the borderless status window.
bool OknoProgramu(const QWidget* okno) {
  const char* klasa = okno->metaObject()->className();
  if (std::strncmp(klasa, "drogowid::", 10) != 0) return false;
  if (okno->windowFlags() & Qt::FramelessWindowHint) return false;
  for (const char* bez : {"drogowid::TeQpdWarningDialog", "drogowid::TeQpdInputBox",
                          "drogowid::TeQpdMessageListBox", "drogowid::TeDm_Splash"})
    if (std::strcmp(klasa, bez) == 0) return false;
  return true;
}

}  // namespace

Aplikacja::Aplikacja(int& argc, char** argv) : QApplication(argc, argv) {
  WczytajTlumaczeniaQt(*this);
}

bool WczytajTlumaczeniaQt(QCoreApplication& aplikacja) {
  // Qt's own dialogs (print, files, standard buttons) speak Polish whatever the system's
  // locale: the program is Polish only.
  auto* tlumacz = new QTranslator(&aplikacja);
  if (!tlumacz->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete tlumacz;
    return false;
  }
  QCoreApplication::installTranslator(tlumacz);
  return true;
}

bool Aplikacja::notify(QObject* odbiorca, QEvent* zdarzenie) {
  return ZObslugaBledow([&] {
    if (zdarzenie->type() == QEvent::Show && odbiorca->isWidgetType()) {
      auto* okno = static_cast<QWidget*>(odbiorca);
      if (okno->isWindow() && OknoProgramu(okno)) PrzygotujOkno(okno);
    }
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
