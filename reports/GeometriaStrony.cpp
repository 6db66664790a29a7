#include "reports/GeometriaStrony.h"

#include <algorithm>
#include <cmath>

namespace drogowid {

int MmNaPiksele(double dziesiateMm, int ppi) {
  return static_cast<int>(std::lround(dziesiateMm / 254.0 * ppi));
}

Geometria ObliczGeometrie(const MetrykiDrukarki& m, RodzajMarginesow rodzaj, const Marginesy& u,
                          bool ignorujUstawienia, bool biurowy) {
  Geometria g;
  g.metryki = m;
  g.niedrukowalne = {m.offsetX, m.offsetY, m.fizycznaX - m.drukowanaX - m.offsetX,
                     m.fizycznaY - m.drukowanaY - m.offsetY};
  Prostokat& mg = g.marginesy;
  mg = g.niedrukowalne;
  const auto podnies = [](int& margines, int co) { margines = std::max(margines, co); };
  bool podniesione = false;
  if (rodzaj == RodzajMarginesow::Zwykle) {
    podnies(mg.lewo, m.ppiX / 2);
    podnies(mg.prawo, m.ppiX / 2);
    podnies(mg.gora, m.ppiY / 2);
    podnies(mg.dol, m.ppiY / 2);
    podniesione = true;
  } else if (!ignorujUstawienia) {
    podnies(mg.gora, MmNaPiksele(u.gora * 10, m.ppiY));
    podnies(mg.dol, MmNaPiksele(u.dol * 10, m.ppiY));
    podnies(mg.lewo, MmNaPiksele(u.lewo * 10, m.ppiX));
    podnies(mg.prawo, MmNaPiksele(u.prawo * 10, m.ppiX));
    podniesione = true;
  }
  if (podniesione && biurowy) podnies(mg.lewo, static_cast<int>(std::lround(0.8 * m.ppiX)));
  g.obszar = {mg.lewo - m.offsetX, mg.gora - m.offsetY, m.fizycznaX - mg.prawo - m.offsetX,
              m.fizycznaY - mg.dol - m.offsetY};
  g.srodekX = (g.obszar.lewo + g.obszar.prawo) / 2;
  g.srodekY = (g.obszar.gora + g.obszar.dol) / 2;
  g.szerokosc = g.obszar.Szerokosc();
  g.wysokosc = g.obszar.Wysokosc();
  g.strona = {-m.offsetX, -m.offsetY, m.fizycznaX - m.offsetX, m.fizycznaY - m.offsetY};
  return g;
}

double SkalaPodgladu(int ppi) {
  return std::round(96.0 / std::max(ppi, 1) * 10000.0) / 10000.0;
}

MetrykiDrukarki MetrykiPodgladu(const MetrykiDrukarki& m) {
  const double sx = SkalaPodgladu(m.ppiX);
  const double sy = SkalaPodgladu(m.ppiY);
  const auto x = [&](int v) { return static_cast<int>(std::lround(v * sx)); };
  const auto y = [&](int v) { return static_cast<int>(std::lround(v * sy)); };
  MetrykiDrukarki p;
  p.ppiX = p.ppiY = 96;
  p.offsetX = x(m.offsetX);
  p.offsetY = y(m.offsetY);
  p.fizycznaX = x(m.fizycznaX);
  p.fizycznaY = y(m.fizycznaY);
  p.drukowanaX = x(m.drukowanaX);
  p.drukowanaY = y(m.drukowanaY);
  return p;
}

}  // namespace drogowid
