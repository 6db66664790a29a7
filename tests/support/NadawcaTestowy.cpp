#include "support/NadawcaTestowy.h"

#include <gtest/gtest.h>

namespace drogowid::test {

NadawcaTestowy::NadawcaTestowy() : poprzedni_(&Nadawca()) {
  UstawNadawcePoczty(this);
}

NadawcaTestowy::~NadawcaTestowy() {
  UstawNadawcePoczty(poprzedni_);
}

int NadawcaTestowy::Wyslij(const WiadomoscPocztowa& w) {
  wyslane.push_back(w);
  return wynik;
}

namespace {

// Before each test, before its fixture is made: a test that left the desktop's sender
// installed does not hand it to the next one.
class OtoczenieTestow final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { UstawNadawcePoczty(&nadawca_); }

 private:
  NadawcaTestowy nadawca_;
};

}  // namespace

void DodajOtoczenieTestow() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new OtoczenieTestow);
}

}  // namespace drogowid::test
