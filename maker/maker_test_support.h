#pragma once

#include "common/testing/question_bytes.h"
#include "local/local_test_support.h"
#include "maker/maker_state.h"
#include "platform/testing/test_dir.h"

// A maker screen under test: a fresh console and an empty current directory.
class MakerTest : public LocalConsoleTest {
 protected:
  void SetUp() override {
    LocalConsoleTest::SetUp();
    CloseAllFiles();
  }
  void TearDown() override {
    CloseAllFiles();
    LocalConsoleTest::TearDown();
  }
  TestDir dir_;
};
