#include "support/SkryptowanaInterakcja.h"

namespace drogowid::test {
namespace {

template <typename T>
T Pobierz(std::deque<T>& kolejka, T domyslna) {
  if (kolejka.empty()) return domyslna;
  T wynik = std::move(kolejka.front());
  kolejka.pop_front();
  return wynik;
}

}  // namespace

SkryptowanaInterakcja::SkryptowanaInterakcja() {
  UstawUzytkownika(this);
}
SkryptowanaInterakcja::~SkryptowanaInterakcja() {
  UstawUzytkownika(nullptr);
}

OdpowiedzKomunikatu SkryptowanaInterakcja::Komunikat(const ZadanieKomunikatu& zadanie) {
  pokazaneKomunikaty.push_back(zadanie);
  return Pobierz(komunikaty, OdpowiedzKomunikatu{});
}

OdpowiedzWyboru SkryptowanaInterakcja::Wybor(const ZadanieWyboru& zadanie) {
  pokazaneWybory.push_back(zadanie);
  if (przyWyborze) przyWyborze(zadanie);
  return Pobierz(wybory, OdpowiedzWyboru{});
}

std::optional<std::string> SkryptowanaInterakcja::Tekst(const std::string&,
                                                        const std::string& zacheta,
                                                        const std::string&, bool maskowany) {
  zachetyTekstow.push_back(zacheta);
  maskowaneTeksty.push_back(maskowany);
  return Pobierz(teksty, std::optional<std::string>{});
}

bool SkryptowanaInterakcja::ListaKomunikatow(const std::string&, const std::string&,
                                             const std::vector<std::string>&) {
  return Pobierz(listyKomunikatow, false);
}

std::optional<std::string> SkryptowanaInterakcja::Plik(const ZadaniePliku& zadanie) {
  pokazanePliki.push_back(zadanie);
  return Pobierz(pliki, std::optional<std::string>{});
}

std::optional<WybranyPlik> SkryptowanaInterakcja::PlikZFiltrem(const ZadaniePliku& zadanie) {
  auto p = Plik(zadanie);
  const int filtr = Pobierz(filtry, zadanie.numerFiltra);
  if (!p) return std::nullopt;
  return WybranyPlik{std::move(*p), filtr};
}

}  // namespace drogowid::test
