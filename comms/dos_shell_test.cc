/*
 * Runs the sysop's shell for real, as a small script named through ZT_SHELL, against a manual
 * clock and an in-memory PC screen. The hand-over hook moves the clock by 150 seconds, so the time
 * credit can be checked without waiting. The tests then compare directory, screen, cursor and time
 * left with what they were before.
 */
#include "comms/dos_shell.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "comms/current_dir.h"
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/output.h"
#include "comms/status_line.h"
#include "platform/console/shell.h"
#include "platform/dos/clock.h"
#include "platform/screen/pc_screen.h"
#include "platform/testing/test_dir.h"

namespace {

ManualClock shell_clock{DosDateTime{2026, 12, 22, 14, 7, 30}};

// The sysop spends two and a half minutes in the shell.
void shell_takes_time() { shell_clock.advance(150); }
void no_op() {}

std::string row(int n) {
  std::string text = pc_screen().row_text(n);
  // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class DosShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_pc_screen();
    set_clock_source(&shell_clock);
    door_call = DoorCall{};
    door_call.LocalMode = true;
    door_call.Crlf = "\r\n";
    door_call.SysopName = "ANN SYSOP";
    door_call.UserName = "JOHN DOE";
    door_call.MinutesAtStart = 30;
    // Read after the manual clock is installed, so that start and credit are measured on the same
    // clock.
    door_call.StartTime = door_clock();
    set_shell_handover({shell_takes_time, no_op});
    dir_.mkdir("away");
    std::string script = dir_.host("shell.sh");
    // The script notes its starting directory, then moves into away and notes that; ../went-to
    // therefore lands beside started-in.
    dir_.write("shell.sh", "#!/bin/sh\npwd > \"$PWD/started-in\"\ncd away && pwd > ../went-to\n");
    chmod(script.c_str(), 0700);
    setenv("ZT_SHELL", script.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ZT_SHELL");
    // The hand-over and the clock source outlive the fixture, so both are put back for later
    // tests.
    set_shell_handover({});
    set_clock_source(nullptr);
  }
  TestDir dir_;
};

TEST_F(DosShellTest, CallerWaitsAndTheDoorComesBackAsItWas) {
  put_text("Your choice? ");
  std::string dir = get_current_dir();
  EXPECT_TRUE(dos_shell_enabled());
  dos_shell();

  EXPECT_EQ(dir_.read("started-in"), dir_.path() + "\n");
  EXPECT_EQ(dir_.read("went-to"), dir_.host("away") + "\n");
  EXPECT_EQ(get_current_dir(), dir);
  // The whole screen was cleared: the messages before the shell are gone.
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(row(1), "I'm Back!");
  EXPECT_EQ(row(23).substr(0, 12), " 0 (Local) J");
  EXPECT_TRUE(StatusClockOn);
  // The row is in the high byte and the column in the low one: row 2, column 0.
  EXPECT_EQ(get_cursor(), 2 << 8);
  // 2.5 minutes credited (rounded to even): the caller's time left is as before.
  EXPECT_EQ(door_call.TimeAdjust, 2);
  EXPECT_EQ(door_call.MinutesLeft, 30);
}

TEST_F(DosShellTest, WithoutAShellNamedNothingHappens) {
  unsetenv("ZT_SHELL");
  put_text("Your choice? ");
  EXPECT_FALSE(dos_shell_enabled());
  dos_shell();
  EXPECT_EQ(row(0), "Your choice?");
  // The prompt's 13 characters include the last blank, which row() cuts.
  EXPECT_EQ(get_cursor(), 13);
  EXPECT_EQ(door_call.TimeAdjust, 0);
  setenv("ZT_SHELL", "", 1);
  EXPECT_FALSE(dos_shell_enabled());
}

}  // namespace
