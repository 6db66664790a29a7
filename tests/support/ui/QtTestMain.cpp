// Entry point of the widget tests: one QApplication for the whole run, offscreen.
#include <gtest/gtest.h>
#include <QApplication>

#include <cstdlib>

#include "program/UslugiProgramu.h"
#include "support/NadawcaTestowy.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  drogowid::InstalujUslugiProgramu();
  drogowid::test::DodajOtoczenieTestow();
  return RUN_ALL_TESTS();
}
