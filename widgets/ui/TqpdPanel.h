#pragma once
// A panel that collapses to a one-pixel line and opens again; every filter of the list
// windows sits on one and applies only while it is open (rules: widgets/Panel.h).

#include <QFrame>

namespace drogowid {

class TqpdPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TqpdPanel(QWidget* parent = nullptr);

  // Taller than 5 pixels, enabled and not hidden.
  bool Otwarty() const;
  void Zwin();
  void Rozwin();
  void Przelacz();
  // The height remembered when it was collapsed (0 when never).
  int Znacznik() const { return znacznik_; }

 signals:
  void Przelaczony(bool otwarty);

 private:
  void Zastosuj(int staraWysokosc, int nowaWysokosc, uint32_t kolor);
  uint32_t KolorRodzica() const;

  int znacznik_ = 0;
  int minimalna_ = 0;
  int maksymalna_ = QWIDGETSIZE_MAX;
};

}  // namespace drogowid
