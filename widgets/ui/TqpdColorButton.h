#pragma once
// A push button with a kind (widgets/RodzajPrzycisku.h): the kind sets the caption unless
// one was given, makes OK and Yes the default button and Cancel and No the Escape button,
// and a click closes the button's dialog with the kind's result (exec() returns a
// WynikPrzycisku). "Zamknij" closes its window; "Pomoc" shows the help text (What's This)
// of the nearest control that has one, starting from the control with the focus.

#include <QPushButton>

#include "widgets/RodzajPrzycisku.h"

class QShortcut;

namespace drogowid {

class TqpdColorButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TqpdColorButton(RodzajPrzycisku rodzaj = RodzajPrzycisku::Wlasny,
                           const QString& podpis = {}, QWidget* parent = nullptr);

  RodzajPrzycisku Rodzaj() const { return rodzaj_; }
  void UstawRodzaj(RodzajPrzycisku rodzaj);
  WynikPrzycisku Wynik() const { return OpisRodzaju(rodzaj_).wynik; }

 private:
  void Klik();

  RodzajPrzycisku rodzaj_ = RodzajPrzycisku::Wlasny;
  bool wlasnyPodpis_ = false;
  QShortcut* escape_ = nullptr;
};

}  // namespace drogowid
