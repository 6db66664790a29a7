#include "widgets/Panel.h"

#include <algorithm>
#include <cmath>

namespace drogowid {

bool PanelOtwarty(const StanPanelu& panel) {
  return panel.wysokosc > 5 && panel.wlaczony && panel.widoczny;
}

void ZwinPanel(StanPanelu& panel, uint32_t kolorRodzica) {
  if (!PanelOtwarty(panel)) return;
  panel.znacznik = panel.wysokosc;
  panel.wysokosc = 1;
  panel.kolor = kolorRodzica;
}

void RozwinPanel(StanPanelu& panel, uint32_t kolorRodzica) {
  if (panel.wysokosc > 5) return;  // not collapsed
  // A tag of 0 means the panel was never collapsed: opening it to 0 pixels would lose it.
  if (panel.znacznik > 5) panel.wysokosc = panel.znacznik;
  panel.kolor = Rozjasnij(kolorRodzica);
}

void PrzelaczPanel(StanPanelu& panel, uint32_t kolorRodzica) {
  if (PanelOtwarty(panel))
    ZwinPanel(panel, kolorRodzica);
  else
    RozwinPanel(panel, kolorRodzica);
}

uint32_t Rozjasnij(uint32_t kolor) {
  uint32_t wynik = 0;
  for (int przesuniecie : {16, 8, 0}) {
    const double skladowa = static_cast<double>((kolor >> przesuniecie) & 0xFF) * 1.05;
    const auto nowa = static_cast<uint32_t>(std::min(255.0, std::round(skladowa)));
    wynik |= nowa << przesuniecie;
  }
  return wynik;
}

}  // namespace drogowid
