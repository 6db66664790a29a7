#pragma once
// SIGTERM and SIGHUP (logout, shutdown, `kill`) close the program as its own "Zamknij"
// does: the open windows close as their Cancel would, the main window closes, and the
// program's normal end runs (data saved, the second-copy mark removed). The handler only
// writes the signal's number into a pipe; the event loop reads it, so no Qt call ever
// runs inside the handler.

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace drogowid {

class ZamykanieNaSygnal : public QObject {
  Q_OBJECT

 public:
  ZamykanieNaSygnal();
  ~ZamykanieNaSygnal() override;
  ZamykanieNaSygnal(const ZamykanieNaSygnal&) = delete;
  ZamykanieNaSygnal& operator=(const ZamykanieNaSygnal&) = delete;

  // The window whose closing ends the program (none during the start-up).
  void UstawOknoGlowne(QWidget* okno) { glowne_ = okno; }
  // True once a signal asked the program to close.
  bool Zamykanie() const { return zamykanie_; }

 private:
  void Odebrano();
  void ZamknijKolejne();

  QSocketNotifier* powiadamiacz_ = nullptr;
  QWidget* glowne_ = nullptr;
  bool zamykanie_ = false;
  int proby_ = 0;
};

}  // namespace drogowid
