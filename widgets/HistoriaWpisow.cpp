#include "widgets/HistoriaWpisow.h"

#include <algorithm>
#include <charconv>

#include "base/Teksty.h"
#include "store/Foldery.h"
#include "store/PlikiIni.h"

namespace drogowid {

HistoriaWpisow::HistoriaWpisow(std::string plik, std::string sekcja, int maksimum)
    : plik_(std::move(plik)), sekcja_(std::move(sekcja)), maksimum_(std::max(1, maksimum)) {
  Wczytaj();
}

std::string HistoriaWpisow::PlikDomyslny() {
  return FolderKonfiguracji() + "qpd.history";
}

std::vector<HistoriaWpisow::Wpis> HistoriaWpisow::CzytajWpisy() const {
  std::vector<Wpis> wynik;
  for (const std::string& klucz : IniKlucze(plik_, sekcja_)) {
    int slot = -1;
    const auto [k, ek] = std::from_chars(klucz.data(), klucz.data() + klucz.size(), slot);
    if (ek != std::errc() || k != klucz.data() + klucz.size() || slot < 0 || slot >= maksimum_)
      continue;
    const std::string wartosc = IniReadText(plik_, sekcja_, klucz, "");
    const auto kreska = wartosc.find('|');
    if (kreska == std::string::npos || kreska + 1 >= wartosc.size()) continue;
    Wpis w;
    const auto [p, ec] = std::from_chars(wartosc.data(), wartosc.data() + kreska, w.numer);
    if (ec != std::errc() || p != wartosc.data() + kreska) continue;
    w.slot = slot;
    w.tekst = wartosc.substr(kreska + 1);
    wynik.push_back(std::move(w));
  }
  std::stable_sort(wynik.begin(), wynik.end(),
                   [](const Wpis& a, const Wpis& b) { return a.numer > b.numer; });
  return wynik;
}

void HistoriaWpisow::Wczytaj() {
  wpisy_.clear();
  for (const Wpis& w : CzytajWpisy()) {
    const bool jest = std::any_of(wpisy_.begin(), wpisy_.end(),
                                  [&](const std::string& t) { return TenSamTekst(t, w.tekst); });
    if (!jest) wpisy_.push_back(w.tekst);
  }
}

bool HistoriaWpisow::Dodaj(const std::string& tekst) {
  if (tekst.empty()) return true;
  const std::vector<Wpis> wpisy = CzytajWpisy();
  long long numer = 1;
  for (const Wpis& w : wpisy) numer = std::max(numer, w.numer + 1);
  // The slot of the same text, else a free one, else the oldest one's.
  int slot = -1;
  for (const Wpis& w : wpisy)
    if (TenSamTekst(w.tekst, tekst)) slot = w.slot;
  if (slot < 0) {
    std::vector<bool> zajete(static_cast<size_t>(maksimum_), false);
    for (const Wpis& w : wpisy) zajete[static_cast<size_t>(w.slot)] = true;
    const auto wolny = std::find(zajete.begin(), zajete.end(), false);
    slot = wolny != zajete.end() ? static_cast<int>(wolny - zajete.begin()) : wpisy.back().slot;
  }
  const bool zapisane =
      IniWriteText(plik_, sekcja_, std::to_string(slot), std::to_string(numer) + "|" + tekst);
  if (zapisane) {
    Wczytaj();
  } else {
    std::erase_if(wpisy_, [&](const std::string& t) { return TenSamTekst(t, tekst); });
    wpisy_.insert(wpisy_.begin(), tekst);
    if (wpisy_.size() > static_cast<size_t>(maksimum_))
      wpisy_.resize(static_cast<size_t>(maksimum_));
  }
  return zapisane;
}

}  // namespace drogowid
