// Entry point of the core tests.
#include <gtest/gtest.h>

#include "program/UslugiProgramu.h"
#include "support/NadawcaTestowy.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  drogowid::InstalujUslugiProgramu();
  drogowid::test::DodajOtoczenieTestow();
  return RUN_ALL_TESTS();
}
