#include "startup/Start.h"

#include <algorithm>

#include "base/Teksty.h"

namespace drogowid {
namespace {

std::vector<KrokStartu>& Kroki() {
  static std::vector<KrokStartu> kroki;
  return kroki;
}

std::function<void()>& HakPomijania() {
  static std::function<void()> hak;
  return hak;
}

}  // namespace

void DodajKrokStartu(EtapStartu etap, std::string nazwa, std::function<void()> dzialanie) {
  Kroki().push_back({etap, std::move(nazwa), std::move(dzialanie)});
}

std::vector<KrokStartu> KrokiStartu() {
  auto kroki = Kroki();
  std::stable_sort(kroki.begin(), kroki.end(),
                   [](const KrokStartu& a, const KrokStartu& b) { return a.etap < b.etap; });
  return kroki;
}

void UruchomStart() {
  for (const auto& krok : KrokiStartu())
    if (krok.dzialanie) krok.dzialanie();
}

void WyczyscKrokiStartu() {
  Kroki().clear();
}

bool MaPrzelacznik(const std::vector<std::string>& argumenty, const std::string& przelacznik) {
  std::string linia;
  for (const auto& a : argumenty) linia += a + " ";
  return Zawiera(przelacznik, linia);
}

std::vector<PrzelacznikStartu>& PrzelacznikiStartu() {
  static std::vector<PrzelacznikStartu> lista = {
      {"/instaluj", {}},   {"/pierwszykrok", {}},  {"/about", {}},
      {"/ustawienia", {}}, {"/kopiezapasowe", {}}, {"/usuwator", {}},
  };
  return lista;
}

void UstawOknoPrzelacznika(const std::string& nazwa, std::function<void()> okno) {
  for (auto& p : PrzelacznikiStartu())
    if (p.nazwa == nazwa) p.okno = std::move(okno);
}

void UstawHakPomijaniaPlikow(std::function<void()> hak) {
  HakPomijania() = std::move(hak);
}

void ObsluzPrzelaczniki(const std::vector<std::string>& argumenty) {
  for (const auto& p : PrzelacznikiStartu()) {
    if (!MaPrzelacznik(argumenty, p.nazwa)) continue;
    if (HakPomijania()) HakPomijania()();
    if (p.okno) p.okno();
    throw KoniecProgramu{0};
  }
}

}  // namespace drogowid
