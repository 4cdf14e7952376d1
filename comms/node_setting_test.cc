/*
 * Runs apply_node_setting over a table of environment values, with and without a node from the
 * drop file, and checks its result, its error text and the node left in door_call.
 */
#include "comms/node_setting.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "comms/door_call.h"

namespace {

TEST(NodeSetting, StandsOnlyWhereTheDropFileGaveNone) {
  struct Case {
    const char* setting;  // nullptr: not set
    bool given;           // the drop file named node 4
    bool ok;
    int node;
  } cases[] = {
      {nullptr, false, true, 0},
      {"7", false, true, 7},
      {"7", true, true, 4},
      {"0", false, true, 0},
      {"32767", false, true, 32767},
      {"", false, false, 0},
      {"x7", false, false, 0},
      {"7 ", false, false, 0},
      {"-1", false, false, 0},
      {"32768", false, false, 0},
      {"99999999999999999999", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting != nullptr ? c.setting : "(unset)");
    // The function writes the global call, so each case starts from a fresh one.
    door_call = DoorCall{};
    door_call.NodeGiven = c.given;
    door_call.NodeNumber = c.given ? 4 : 0;
    if (c.setting != nullptr) {
      setenv("ZT_NODE", c.setting, 1);
    } else {
      unsetenv("ZT_NODE");
    }
    std::string error;
    EXPECT_EQ(apply_node_setting(&error), c.ok);
    // An error text is there exactly when the call fails.
    EXPECT_EQ(error.empty(), c.ok) << error;
    EXPECT_EQ(door_call.NodeNumber, c.node);
  }
  // The environment outlives the test, so the variable is removed again.
  unsetenv("ZT_NODE");
  door_call = DoorCall{};
}

}  // namespace
