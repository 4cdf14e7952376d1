#pragma once

#include "common/testing/question_bytes.h"
#include "local/local_test_support.h"
#include "maker/maker_state.h"
#include "platform/dos/clock.h"
#include "platform/testing/test_dir.h"

// A maker screen under test: a fresh console, an empty current directory and
// a clock that moves only when the program waits on it (a held notice).
class MakerTest : public LocalConsoleTest {
 protected:
  void SetUp() override {
    LocalConsoleTest::SetUp();
    set_clock_source(&clock_);
    CloseAllFiles();
  }
  void TearDown() override {
    CloseAllFiles();
    set_clock_source(nullptr);
    LocalConsoleTest::TearDown();
  }
  TestDir dir_;
  ManualClock clock_{DosDateTime{1993, 1, 5, 12, 0, 0}};
};
