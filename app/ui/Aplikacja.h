#pragma once
// The application object: the one error handler (every exception that leaves an event
// handler is shown with Potwierdz and the program carries on) and the standard-colours
// hook (every window that becomes active gets the system palette).

#include <QApplication>

#include "widgets/ui/PomocOkien.h"

namespace drogowid {

class Aplikacja : public QApplication {
  Q_OBJECT

 public:
  Aplikacja(int& argc, char** argv);
  bool notify(QObject* odbiorca, QEvent* zdarzenie) override;

  // Turns the standard-colours hook on.
  void UzyjKolorowStandardowych(bool wlacz) { standardowe_ = wlacz; }
  bool KoloryStandardowe() const { return standardowe_; }

 private:
  bool standardowe_ = false;
};

// Installs Qt's own Polish translations (Debian's qt6-translations-l10n); false when
// they are not installed (the standard dialogs then stay in English).
bool WczytajTlumaczeniaQt(QCoreApplication& aplikacja);

// Recolours a window and its controls with the system palette.
void NadajKoloryStandardowe(QWidget* okno);

}  // namespace drogowid
