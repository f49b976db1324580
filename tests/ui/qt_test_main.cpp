#include <QApplication>
#include <gtest/gtest.h>

#include "ui/offscreen_platform.h"

// Window tests need one application object that lives through every test and ends before the
// program's static objects do.
int main(int argc, char** argv) {
  kandrel::testing::useOffscreenPlatformUnlessNamed();
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
