// Entry point of the core tests.
#include <gtest/gtest.h>

#include "support/NadawcaTestowy.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  drogowid::test::DodajOtoczenieTestow();
  return RUN_ALL_TESTS();
}
