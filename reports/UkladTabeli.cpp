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
                                                 const std::bitset<NajwiecejKolumn>& stale) {
  const int n = static_cast<int>(s.size());
  for (int j = 0; j < n && j < static_cast<int>(procenty.size()); ++j)
    if (procenty[static_cast<size_t>(j)] > 0)
      s[static_cast<size_t>(j)] = static_cast<int>(
          std::floor(procenty[static_cast<size_t>(j)] * static_cast<double>(w) * 0.01 + 0.5));
  if (rozciagana >= n) rozciagana = -1;
  const auto suma = [&] { return std::accumulate(s.begin(), s.end(), 0LL); };
  const long long t = suma();
  if (t > w) {
    const long long bezRozciaganej = rozciagana >= 0 ? t - s[static_cast<size_t>(rozciagana)] : t;
    if (rozciagana >= 0 && static_cast<double>(bezRozciaganej) < 0.9 * w) {
      s[static_cast<size_t>(rozciagana)] = static_cast<int>(w - bezRozciaganej);
    } else {
      long long f = 0;
      for (int j = 0; j < n; ++j)
        if (j < NajwiecejKolumn && stale[static_cast<size_t>(j)]) f += s[static_cast<size_t>(j)];
      if (t > f) {
        const double skala = static_cast<double>(w - f) / static_cast<double>(t - f);
        for (int j = 0; j < n; ++j)
          if (!(j < NajwiecejKolumn && stale[static_cast<size_t>(j)]))
            s[static_cast<size_t>(j)] =
                std::max(0, static_cast<int>(s[static_cast<size_t>(j)] * skala));
      }
    }
  } else if (rozciagana >= 0) {
    s[static_cast<size_t>(rozciagana)] =
        static_cast<int>(w - (t - s[static_cast<size_t>(rozciagana)]));
  }
  const long long bezRozciaganej =
      suma() - (rozciagana >= 0 ? s[static_cast<size_t>(rozciagana)] : 0);
  if (w < bezRozciaganej) return std::nullopt;
  return s;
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
