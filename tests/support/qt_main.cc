// Test entry point for widget tests: one QApplication for the whole program.
#include <gtest/gtest.h>
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  // A widget test that skips has not shown anything: it counts as a failure.
  const int skipped = ::testing::UnitTest::GetInstance()->skipped_test_count();
  if (skipped > 0) std::fprintf(stderr, "%d widget test(s) skipped: counted as failed\n", skipped);
  return failed != 0 || skipped > 0 ? 1 : 0;
}
