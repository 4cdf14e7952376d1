#pragma once

#include <string>

#include "common/fixed_field.h"
#include "comms/comms_test_support.h"
#include "door/door_state.h"
#include "platform/testing/test_dir.h"

// A local call in a fresh door directory, by caller ANN LEE (number 7), with
// the door window readable line by line.
class DoorScreenTest : public LocalCall {
 protected:
  void SetUp() override {
    LocalCall::SetUp();
    UserNumber = 7;
    CallerName = "ANN LEE";
    SysopCaller = false;
  }
  // Lines 1 to 23, trailing blanks removed, each ended by "\n".
  std::string screen() const {
    std::string text;
    for (int line = 1; line <= 23; ++line) text += trim_trailing_blanks(row(line)) + "\n";
    return text;
  }
  bool shows(const std::string& text) const { return screen().find(text) != std::string::npos; }
  std::string line(int n) const { return trim_trailing_blanks(row(n)); }

  TestDir dir_;
};
