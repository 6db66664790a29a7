#include "support/StronaManuala.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace drogowid::test {

std::vector<std::string> LinieSkladni(const std::string& stronaManuala, const std::string& sekcja) {
  std::ifstream plik(std::string(DROGOWID_SOURCE_DIR) + "/packaging/man/" + stronaManuala);
  std::vector<std::string> linie;
  std::string linia, poprzednia;
  bool wSekcji = false;
  while (std::getline(plik, linia)) {
    const std::string przed = std::exchange(poprzednia, linia);
    if (linia.rfind(".SH ", 0) == 0) wSekcji = linia.substr(4) == sekcja;
    if (!wSekcji || przed != ".TP" || linia.rfind(".B ", 0) != 0) continue;
    std::string czysta;
    for (size_t i = 3; i < linia.size(); ++i) {
      if (linia[i] == '\\' && i + 1 < linia.size() && linia[i + 1] == '-') {
        czysta += '-';
        ++i;
      } else if (linia.compare(i, 4, "\\(dq") == 0) {
        czysta += '"';
        i += 3;
      } else {
        czysta += linia[i];
      }
    }
    linie.push_back(czysta);
  }
  return linie;
}

std::vector<std::string> LinieZPomocy(const std::string& tekst, const std::string& poczatek) {
  std::vector<std::string> linie;
  std::istringstream s(tekst);
  std::string linia;
  while (std::getline(s, linia)) {
    const auto p = linia.find(poczatek);
    if (p != std::string::npos) linie.push_back(linia.substr(p));
  }
  return linie;
}

}  // namespace drogowid::test
