#include "parties/NumeryKontrolne.h"

#include <initializer_list>

#include "base/Teksty.h"

namespace drogowid {

namespace {

// The weighted sum of the first digits; false when there are fewer than the weights
// and one more.
bool Suma(const std::string& cyfry, std::initializer_list<int> wagi, int& suma) {
  if (cyfry.size() < wagi.size() + 1) return false;
  suma = 0;
  size_t i = 0;
  for (int w : wagi) suma += w * (cyfry[i++] - '0');
  return true;
}

int Cyfra(const std::string& cyfry, size_t i) {
  return cyfry[i] - '0';
}

}  // namespace

std::string SameCyfry(std::string_view tekst) {
  std::string wynik;
  for (char z : tekst)
    if (JestCyfra(z)) wynik += z;
  return wynik;
}

bool PoprawnyNIP(std::string_view nip) {
  const std::string c = SameCyfry(nip);
  int suma = 0;
  return Suma(c, {6, 5, 7, 2, 3, 4, 5, 6, 7}, suma) && suma % 11 % 10 == Cyfra(c, 9);
}

bool PoprawnyRegon(std::string_view regon) {
  const std::string c = SameCyfry(regon);
  int suma = 0;
  return Suma(c, {8, 9, 2, 3, 4, 5, 6, 7}, suma) && suma % 11 % 10 == Cyfra(c, 8);
}

bool PoprawnyPesel(std::string_view pesel) {
  const std::string c = SameCyfry(pesel);
  int suma = 0;
  return Suma(c, {1, 3, 7, 9, 1, 3, 7, 9, 1, 3}, suma) && (10 - suma % 10) % 10 == Cyfra(c, 10);
}

}  // namespace drogowid
