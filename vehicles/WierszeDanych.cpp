#include "vehicles/WierszeDanych.h"

#include "base/Daty.h"
#include "base/Teksty.h"

namespace drogowid {
namespace {

std::optional<int> Cyfry(const std::string& t, size_t od, size_t ile) {
  int n = 0;
  for (size_t i = od; i < od + ile; ++i) {
    if (i >= t.size() || !JestCyfra(t[i])) return std::nullopt;
    n = n * 10 + (t[i] - '0');
  }
  return n;
}

}  // namespace

std::optional<double> CzytajDzienDanych(const std::string& t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  const auto r = Cyfry(t, 0, 4), m = Cyfry(t, 5, 2), d = Cyfry(t, 8, 2);
  if (!r || !m || !d || *r < 1900 || !PoprawnaData(*r, *m, *d)) return std::nullopt;
  return KodujDate(*r, *m, *d);
}

std::optional<int64_t> CzytajLiczbeDanych(const std::string& t) {
  const size_t przecinek = t.find_first_of(",.");
  const std::string calosc = t.substr(0, przecinek);
  const std::string ulamek = przecinek == std::string::npos ? "" : t.substr(przecinek + 1);
  if (calosc.empty() || calosc.size() > 9 || ulamek.size() > 4) return std::nullopt;
  const auto zl = Cyfry(calosc, 0, calosc.size());
  const auto czesc = Cyfry(ulamek, 0, ulamek.size());
  if (!zl || !czesc) return std::nullopt;
  int64_t jednostki = *czesc;
  for (size_t i = ulamek.size(); i < 4; ++i) jednostki *= 10;
  return static_cast<int64_t>(*zl) * 10000 + jednostki;
}

}  // namespace drogowid
