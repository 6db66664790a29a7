#pragma once
// The rules of the collapsible filter panel (TqpdPanel): when it counts as open, what
// collapsing and opening change. Colours are 0xRRGGBB.

#include <cstdint>

namespace drogowid {

struct StanPanelu {
  int wysokosc = 0;
  int znacznik = 0;  // the panel's tag: the height it had before it was collapsed
  uint32_t kolor = 0;
  bool wlaczony = true;
  bool widoczny = true;
};

// Open: taller than 5 pixels, enabled and visible. Filters apply only while it is open.
bool PanelOtwarty(const StanPanelu& panel);

// Collapsing an open panel: remember its height in the tag, one pixel high, the parent's
// colour. Opening a collapsed one: the remembered height and the parent's colour made
// lighter. Toggling does whichever applies; a panel that is neither open nor collapsed
// (disabled or hidden at full height) keeps its height.
void ZwinPanel(StanPanelu& panel, uint32_t kolorRodzica);
void RozwinPanel(StanPanelu& panel, uint32_t kolorRodzica);
void PrzelaczPanel(StanPanelu& panel, uint32_t kolorRodzica);

// Each of red, green and blue times 1.05, rounded, at most 255.
uint32_t Rozjasnij(uint32_t kolor);

}  // namespace drogowid
