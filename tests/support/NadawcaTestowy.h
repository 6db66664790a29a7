#pragma once
// A mail sender that records what it is given instead of starting the mail program.
// Every test program installs one before each test (DodajOtoczenieTestow), so no test
// can start the desktop's mail program; a test that looks at the mail makes its own.

#include <vector>

#include "store/Poczta.h"

namespace drogowid::test {

class NadawcaTestowy final : public NadawcaPoczty {
 public:
  // Installed while it lives; the sender installed before it comes back afterwards.
  NadawcaTestowy();
  ~NadawcaTestowy() override;
  NadawcaTestowy(const NadawcaTestowy&) = delete;
  NadawcaTestowy& operator=(const NadawcaTestowy&) = delete;

  int Wyslij(const WiadomoscPocztowa& w) override;

  std::vector<WiadomoscPocztowa> wyslane;
  int wynik = 0;  // what every hand-off returns

 private:
  NadawcaPoczty* poprzedni_;
};

// Registers with GoogleTest what every test starts with: a recording mail sender in
// place of the desktop's one. The test programs' mains call it.
void DodajOtoczenieTestow();

}  // namespace drogowid::test
