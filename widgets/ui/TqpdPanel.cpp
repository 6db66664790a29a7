#include "widgets/ui/TqpdPanel.h"

#include "widgets/Panel.h"

namespace drogowid {

TqpdPanel::TqpdPanel(QWidget* parent) : QFrame(parent) {
  setAutoFillBackground(true);
}

bool TqpdPanel::Otwarty() const {
  return PanelOtwarty({height(), znacznik_, 0, isEnabled(), !isHidden()});
}

uint32_t TqpdPanel::KolorRodzica() const {
  const QWidget* rodzic = parentWidget() ? parentWidget() : this;
  return rodzic->palette().color(rodzic->backgroundRole()).rgb() & 0xFFFFFFu;
}

void TqpdPanel::Zwin() {
  StanPanelu s{height(), znacznik_, 0, isEnabled(), !isHidden()};
  if (!PanelOtwarty(s)) return;
  const int stara = height();
  ZwinPanel(s, KolorRodzica());
  znacznik_ = s.znacznik;
  minimalna_ = minimumHeight();
  maksymalna_ = maximumHeight();
  Zastosuj(stara, s.wysokosc, s.kolor);
}

void TqpdPanel::Rozwin() {
  StanPanelu s{height(), znacznik_, 0, isEnabled(), !isHidden()};
  if (s.wysokosc > 5) return;
  const int stara = height();
  RozwinPanel(s, KolorRodzica());
  if (s.wysokosc != stara) {
    setMinimumHeight(minimalna_);
    setMaximumHeight(maksymalna_);
  }
  Zastosuj(stara, s.wysokosc, s.kolor);
}

void TqpdPanel::Przelacz() {
  if (Otwarty())
    Zwin();
  else
    Rozwin();
}

void TqpdPanel::Zastosuj(int staraWysokosc, int nowaWysokosc, uint32_t kolor) {
  QPalette p = palette();
  p.setColor(backgroundRole(), QColor::fromRgb(kolor));
  setPalette(p);
  if (nowaWysokosc != staraWysokosc) {
    if (nowaWysokosc <= 5) setFixedHeight(nowaWysokosc);
    resize(width(), nowaWysokosc);
    updateGeometry();
  }
  emit Przelaczony(Otwarty());
}

}  // namespace drogowid
