#include "reports/UkladTabeli.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/Kodowanie.h"
#include "base/Teksty.h"

namespace drogowid {

int LiczbaKolumnTabeli(const std::vector<std::string>& wiersze) {
  if (wiersze.empty()) return 0;
  long long najwiecej = 0;
  for (const auto& w : wiersze)
    najwiecej = std::max<long long>(najwiecej, std::count(w.begin(), w.end(), '|'));
  return static_cast<int>(std::min<long long>(najwiecej + 1, 1 << 30));
}

std::vector<std::string_view> KomorkiWiersza(std::string_view wiersz, int kolumny) {
  std::vector<std::string_view> komorki(static_cast<size_t>(std::max(kolumny, 0)));
  size_t poczatek = 0;
  for (size_t j = 0; j < komorki.size() && poczatek <= wiersz.size(); ++j) {
    const size_t kreska = wiersz.find('|', poczatek);
    const size_t koniec = kreska == std::string_view::npos ? wiersz.size() : kreska;
    komorki[j] = wiersz.substr(poczatek, koniec - poczatek);
    if (kreska == std::string_view::npos) break;
    poczatek = kreska + 1;
  }
  return komorki;
}

std::string KomunikatZaDuzoKolumn(int kolumny) {
  return Formatuj(cp("Tabela ma za dużo kolumn (%d).\r\nMożna wydrukować najwyżej %d kolumn."),
                  kolumny, NajwiecejKolumn);
}

std::string KomunikatZaSzerokiejTabeli() {
  return cp("Tabela nie daje się wydrukować!\r\nZmniejsz czcionkę albo wydrukuj w poziomie.");
}

std::optional<std::vector<int>> SzerokosciKolumn(std::vector<int> s,
                                                 const std::vector<int>& procenty, int w,
                                                 int rozciagana,
                                                 const std::bitset<NajwiecejKolumn>& stale,
                                                 std::vector<int> mn) {
  const int n = static_cast<int>(s.size());
  const auto z = [](int j) { return static_cast<size_t>(j); };
  const auto staly = [&](int j) { return j < NajwiecejKolumn && stale[z(j)]; };
  mn.resize(s.size(), 0);
  for (int j = 0; j < n && j < static_cast<int>(procenty.size()); ++j)
    if (procenty[z(j)] > 0)
      s[z(j)] = static_cast<int>(std::floor(procenty[z(j)] * static_cast<double>(w) * 0.01 + 0.5));
  for (int j = 0; j < n; ++j) mn[z(j)] = std::clamp(mn[z(j)], 0, std::max(0, s[z(j)]));
  if (rozciagana >= n) rozciagana = -1;
  const auto suma = [&] { return std::accumulate(s.begin(), s.end(), 0LL); };
  long long nadmiar = suma() - w;
  if (nadmiar <= 0) {
    if (rozciagana >= 0) s[z(rozciagana)] = static_cast<int>(s[z(rozciagana)] - nadmiar);
  } else {
    if (rozciagana >= 0) {
      const long long oddaje = std::min<long long>(nadmiar, s[z(rozciagana)] - mn[z(rozciagana)]);
      s[z(rozciagana)] -= static_cast<int>(oddaje);
      nadmiar -= oddaje;
    }
    // The other columns give in proportion to their room above the minimum; what the
    // rounding leaves is taken a pixel at a time from the left.
    long long zapas = 0;
    for (int j = 0; j < n; ++j)
      if (!staly(j) && j != rozciagana) zapas += s[z(j)] - mn[z(j)];
    if (nadmiar > 0 && zapas > 0) {
      const long long ciecie = std::min(nadmiar, zapas);
      long long wziete = 0;
      for (int j = 0; j < n; ++j)
        if (!staly(j) && j != rozciagana) {
          const long long d = ciecie * (s[z(j)] - mn[z(j)]) / zapas;
          s[z(j)] -= static_cast<int>(d);
          wziete += d;
        }
      for (int j = 0; j < n && wziete < ciecie; ++j)
        if (!staly(j) && j != rozciagana && s[z(j)] > mn[z(j)]) {
          --s[z(j)];
          ++wziete;
        }
      nadmiar -= ciecie;
    }
    if (nadmiar > 0) {
      // Every column at its minimum: words must break; the columns outside the fixed
      // ones shrink alike.
      long long f = 0;
      for (int j = 0; j < n; ++j)
        if (staly(j)) f += s[z(j)];
      const long long t = suma();
      if (t > f) {
        const double skala = static_cast<double>(w - f) / static_cast<double>(t - f);
        for (int j = 0; j < n; ++j)
          if (!staly(j)) s[z(j)] = std::max(0, static_cast<int>(s[z(j)] * skala));
      }
    }
  }
  const long long bezRozciaganej = suma() - (rozciagana >= 0 ? s[z(rozciagana)] : 0);
  if (w < bezRozciaganej) return std::nullopt;
  return s;
}

std::vector<int> DodajOdstepyKolumn(std::vector<int>& naturalne, std::vector<int>& minimalne,
                                    const std::vector<int>& procenty, int w, int rozciagana,
                                    int odstep) {
  const int n = static_cast<int>(naturalne.size());
  const auto z = [](int j) { return static_cast<size_t>(j); };
  std::vector<int> dodane(naturalne.size(), 0);
  if (odstep <= 0) return dodane;
  if (rozciagana >= n) rozciagana = -1;
  minimalne.resize(naturalne.size(), 0);
  long long suma = 0;
  for (int j = 0; j < n; ++j) {
    const bool procentowa = j < static_cast<int>(procenty.size()) && procenty[z(j)] > 0;
    suma += procentowa ? static_cast<long long>(
                             std::floor(procenty[z(j)] * static_cast<double>(w) * 0.01 + 0.5))
                       : naturalne[z(j)];
    if (!procentowa && j != rozciagana) dodane[z(j)] = odstep;
  }
  suma += std::accumulate(dodane.begin(), dodane.end(), 0LL);
  // Only the room of the page and what the stretch column has above its widest word pay
  // for the gaps: no other column narrows for them.
  long long zapas = 0;
  if (rozciagana >= 0 &&
      !(rozciagana < static_cast<int>(procenty.size()) && procenty[z(rozciagana)] > 0))
    zapas = std::max(0, naturalne[z(rozciagana)] - minimalne[z(rozciagana)]);
  if (suma - w > zapas) return std::vector<int>(naturalne.size(), 0);
  for (int j = 0; j < n; ++j) {
    naturalne[z(j)] += dodane[z(j)];
    if (dodane[z(j)] > 0) minimalne[z(j)] += dodane[z(j)];
  }
  return dodane;
}

LinieKomorki LinieKomorkiTabeli(int j, int i, int n, int m, bool maLinie, const LinieTabeli& l) {
  LinieKomorki k;
  k.lewa = (maLinie && l.pionoweWewnetrzne && j > 0) || (l.pionoweZewnetrzne && j == 0);
  k.prawa = (maLinie && l.pionoweWewnetrzne && j < n - 1) || (l.pionoweZewnetrzne && j == n - 1);
  k.gorna = maLinie && l.poziomeWewnetrzne;
  k.dolna = (maLinie && l.poziomeWewnetrzne && i < m - 1) || (l.dolnaZewnetrzna && i == m - 1);
  return k;
}

}  // namespace drogowid
