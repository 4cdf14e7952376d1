/*
 * Feeds sample lines to the number, flag, port and file-name helpers and compares the results,
 * including the overflow error.
 */
#include "comms/drop_file_values.h"

#include <gtest/gtest.h>

#include "comms/door_call.h"
#include "platform/process/run_error.h"

namespace {

TEST(DropFileValues, NumbersFlagsAndPortDigits) {
  EXPECT_EQ(drop_number16("2400 BAUD"), 2400);
  EXPECT_EQ(drop_number16("N"), 0);
  EXPECT_EQ(drop_number16(" 2.5"), 2);  // half to even
  EXPECT_EQ(drop_number16("3.5"), 4);
  EXPECT_EQ(drop_number32("115200"), 115200);
  EXPECT_EQ(drop_port_digit("COM2:"), 2);
  EXPECT_EQ(drop_port_digit("COM0:"), 0);
  // Three characters leave no fourth to read, so the answer is 0.
  EXPECT_EQ(drop_port_digit("COM"), 0);
  struct Flag {
    const char* line;
    bool on;
  };
  for (const Flag& f :
       {Flag{"1", true}, Flag{"0", false}, Flag{"TRUE", true}, Flag{" false ", false},
        Flag{"True", true}, Flag{"-1", true}, Flag{"", false}}) {
    EXPECT_EQ(drop_flag(f.line), f.on) << f.line;
  }
}

TEST(DropFileValues, TooLargeForTheFieldIsOverflow) {
  try {
    // The largest signed 16-bit value is 32767, so 40000 raises the error instead of wrapping.
    drop_number16("40000");
    FAIL() << "no overflow";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), kErrOverflow);
  }
}

TEST(DropFileValues, NameIsTheDropDirectoryAndTheFile) {
  door_call.DropDir = "C:\\BBS\\NODE1";
  EXPECT_EQ(drop_file_name("DOOR.SYS"), "C:\\BBS\\NODE1\\DOOR.SYS");
  // door_call is shared by the whole program, so the path is cleared for later tests.
  door_call.DropDir.clear();
}

}  // namespace
