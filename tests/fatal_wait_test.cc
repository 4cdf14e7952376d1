// After a fatal error the door gives its caller five seconds to read the
// message, but not a caller who has gone, nor a board that hangs up or stops
// the door meanwhile. The door's clock is the real one here.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/door_harness.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

enum class End { kNothing, kHangUp, kSigterm, kSighup };

TEST(FatalWait, EndsAtOnceWhenTheLineGoesOrTheBoardSaysSo) {
  struct Case {
    const char* what;
    bool local;
    End end;
    milliseconds at_least, at_most;
  } cases[] = {
      {"the caller reads", false, End::kNothing, milliseconds(4000), milliseconds(7000)},
      {"the caller hangs up", false, End::kHangUp, milliseconds(0), milliseconds(1500)},
      {"SIGTERM", false, End::kSigterm, milliseconds(0), milliseconds(1500)},
      {"SIGHUP, local call", true, End::kSighup, milliseconds(0), milliseconds(1500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DoorDir dir;
    dir.write_config("PCB");
    DoorSys sys;
    if (c.local) sys.com = "COM0:";
    write_door_sys(dir, sys);
    // A caller file that cannot be one: error 75 right after the welcome.
    std::filesystem::create_directory(dir.file_path("ZTUSERS.DAT"));
    DoorRun::Options options;
    options.caller = !c.local;
    options.env["ZT_CLOCK"] = "";
    DoorRun door(dir, options);
    if (c.local) {
      for (int i = 0;
           i < 500 && door.screen_text().find("path/file access error.") == std::string::npos;
           ++i) {
        poll(nullptr, 0, 10);
      }
      ASSERT_NE(door.screen_text().find("path/file access error."), std::string::npos);
    } else {
      door.expect("Runtime Error # =  75\r\n\r\n\r\n\r\nThis is a path/file access error.\r\n\r\n");
    }
    const auto shown = Clock::now();
    switch (c.end) {
      case End::kNothing: break;
      case End::kHangUp: door.hang_up(); break;
      case End::kSigterm: door.send_signal(SIGTERM); break;
      case End::kSighup: door.send_signal(SIGHUP); break;
    }
    EXPECT_EQ(door.wait_exit(), 0);
    const auto took = Clock::now() - shown;
    EXPECT_GE(took, c.at_least);
    EXPECT_LE(took, c.at_most);
  }
}

}  // namespace
