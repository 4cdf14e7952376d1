/*
 * Checks that a local call skips the farewell and the hang-up and goes straight to the exit.
 */
#include "door/say_goodbye.h"

#include <gtest/gtest.h>

#include "door/door_screen_test_support.h"

namespace {

using SayGoodbyeTest = DoorScreenTest;

TEST_F(SayGoodbyeTest, LocalCallEndsAtOnceWithCode62) {
  ASSERT_TRUE(door_call.LocalMode);
  EXPECT_EQ(exit_code_of([] { SayGoodbye(); }), 62);
  EXPECT_EQ(screen(), std::string(23, '\n'));
}

}  // namespace
