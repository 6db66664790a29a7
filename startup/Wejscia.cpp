#include "startup/Wejscia.h"

#include <map>
#include <utility>

namespace drogowid {
namespace {

std::map<std::string, std::function<void()>>& Akcje() {
  static std::map<std::string, std::function<void()>> akcje;
  return akcje;
}

}  // namespace

void PodlaczWejscie(const std::string& nazwa, std::function<void()> akcja) {
  Akcje()[nazwa] = std::move(akcja);
}

void OdlaczWszystkieWejscia() {
  Akcje().clear();
}

std::function<void()> AkcjaWejscia(const std::string& nazwa) {
  const auto it = Akcje().find(nazwa);
  return it == Akcje().end() ? std::function<void()>() : it->second;
}

bool WejsciePodlaczone(const std::string& nazwa) {
  const auto it = Akcje().find(nazwa);
  return it != Akcje().end() && it->second;
}

}  // namespace drogowid
