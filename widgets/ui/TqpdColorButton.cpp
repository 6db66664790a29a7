/*
 * A push button whose behaviour comes from its kind's OpisPrzycisku: UstawRodzaj sets the caption,
 * the default flag and an optional Escape shortcut. Klik, connected to clicked, then closes the
 * window, shows help text, or ends the button's dialog with the kind's result.
 */
#include "widgets/ui/TqpdColorButton.h"

#include <QApplication>
#include <QDialog>
#include <QShortcut>
#include <QWhatsThis>

#include "widgets/ui/TekstQt.h"

namespace drogowid {

TqpdColorButton::TqpdColorButton(RodzajPrzycisku rodzaj, const QString& podpis, QWidget* parent)
    : QPushButton(podpis, parent), wlasnyPodpis_(!podpis.isEmpty()) {
  connect(this, &QPushButton::clicked, this, &TqpdColorButton::Klik);
  UstawRodzaj(rodzaj);
}

void TqpdColorButton::UstawRodzaj(RodzajPrzycisku rodzaj) {
  rodzaj_ = rodzaj;
  const OpisPrzycisku opis = OpisRodzaju(rodzaj);
  if (!wlasnyPodpis_ && rodzaj != RodzajPrzycisku::Wlasny) setText(DoQt(opis.podpis));
  setDefault(opis.domyslny);
  setAutoDefault(opis.domyslny);
  // The old shortcut is deleted first so that a change of kind never leaves two Escape handlers.
  delete escape_;
  escape_ = nullptr;
  if (opis.anulujacy) {
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] {
      // Escape works only while the button is visible and enabled, and it clicks through
      // animateClick so the press shows.
      if (isVisible() && isEnabled()) animateClick();
    });
    escape_->setContext(Qt::WindowShortcut);
  }
}

void TqpdColorButton::Klik() {
  const OpisPrzycisku opis = OpisRodzaju(rodzaj_);
  if (rodzaj_ == RodzajPrzycisku::Zamknij) {
    window()->close();
    return;
  }
  if (rodzaj_ == RodzajPrzycisku::Pomoc) {
    // The walk goes up from the focus widget, or from this button, and stops at the window so help
    // from another window is never shown.
    for (QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : this; w;
         w = w->parentWidget()) {
      if (!w->whatsThis().isEmpty()) {
        QWhatsThis::showText(mapToGlobal(rect().center()), w->whatsThis(), this);
        return;
      }
      if (w->isWindow()) break;
    }
    return;
  }
  // Kinds without a result do nothing more; outside a QDialog the click changes nothing.
  if (opis.wynik == WynikBrak) return;
  if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->done(opis.wynik);
}

}  // namespace drogowid
