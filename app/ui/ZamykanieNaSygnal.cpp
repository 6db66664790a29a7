#include "app/ui/ZamykanieNaSygnal.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace drogowid {
namespace {

int gniazda[2] = {-1, -1};

void ObsluzSygnal(int numer) {
  const int zachowany = errno;
  const char bajt = static_cast<char>(numer);
  (void)!::write(gniazda[1], &bajt, 1);
  errno = zachowany;
}

// How long the windows get to close before the event loops are simply left.
constexpr int kOdstepMs = 20;
constexpr int kNajwiecejProb = 250;

}  // namespace

ZamykanieNaSygnal::ZamykanieNaSygnal() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gniazda) != 0) return;
  ::fcntl(gniazda[1], F_SETFL, ::fcntl(gniazda[1], F_GETFL) | O_NONBLOCK);
  powiadamiacz_ = new QSocketNotifier(gniazda[0], QSocketNotifier::Read, this);
  connect(powiadamiacz_, &QSocketNotifier::activated, this, &ZamykanieNaSygnal::Odebrano);
  struct sigaction sa = {};
  sa.sa_handler = ObsluzSygnal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGHUP, &sa, nullptr);
}

ZamykanieNaSygnal::~ZamykanieNaSygnal() {
  struct sigaction sa = {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGHUP, &sa, nullptr);
  delete powiadamiacz_;
  for (int& g : gniazda) {
    if (g >= 0) ::close(g);
    g = -1;
  }
}

void ZamykanieNaSygnal::Odebrano() {
  char bufor[16];
  while (::recv(gniazda[0], bufor, sizeof bufor, MSG_DONTWAIT) > 0) {
  }
  if (zamykanie_) return;
  zamykanie_ = true;
  ZamknijKolejne();
}

void ZamykanieNaSygnal::ZamknijKolejne() {
  // A window closed may open another (a question after it): each is answered with its
  // Cancel in turn, until only the main window is left.
  if (QWidget* modalne = QApplication::activeModalWidget()) {
    if (auto* dialog = qobject_cast<QDialog*>(modalne))
      dialog->reject();
    else
      modalne->close();
  } else if (glowne_) {
    glowne_->close();
    return;
  } else {
    // During the start-up: the loop of the step that runs is left, the start-up ends.
    QCoreApplication::exit(0);
    return;
  }
  if (++proby_ >= kNajwiecejProb) {
    // A window that refuses to close: leave every event loop.
    QCoreApplication::exit(0);
    return;
  }
  QTimer::singleShot(kOdstepMs, this, &ZamykanieNaSygnal::ZamknijKolejne);
}

}  // namespace drogowid
