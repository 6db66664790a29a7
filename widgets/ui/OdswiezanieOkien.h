#pragma once
// Windows that show tables refill when another workstation saved them. The open tables'
// folders are watched (the file system's notices) and polled (network file systems give
// none); what changed is taken into the open lists (store/OdswiezanieTabel.h) and the
// windows that show them refill. Nothing is taken in while any other window (an editor,
// a question) is open above them: the record it edits is merged by its own save.

#include <functional>

class QObject;
class QWidget;

namespace drogowid {

// While it lives, `okno` refills with `wypelnij` after a refresh, and a refresh may run
// while it is the window on top.
class OdswiezanieOkna {
 public:
  OdswiezanieOkna(QWidget* okno, std::function<void()> wypelnij);
  ~OdswiezanieOkna();
  OdswiezanieOkna(const OdswiezanieOkna&) = delete;
  OdswiezanieOkna& operator=(const OdswiezanieOkna&) = delete;

 private:
  QWidget* okno_;
  int numer_;
};

// How often the open tables are looked at without a notice, in milliseconds.
inline constexpr int kOdstepOdswiezania = 3000;

// Starts watching the open tables; the watch lives as long as `rodzic`.
void ObserwujTabele(QObject* rodzic);
// One round now, when no other window is on top: true when a table was refreshed.
bool OdswiezTabeleTeraz();

}  // namespace drogowid
