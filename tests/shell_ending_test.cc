// The sysop's shell (F5) while the board ends the call: a board's SIGTERM or
// SIGHUP ends the shell's process group and the door, however long the
// shell would have run; a caller's hang-up waits for the shell.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/process/process_group.h"
#include "tests/door_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

class ShellEnding : public ::testing::Test {
 protected:
  // A door at its menu prompt whose F5 runs `body` as the shell.
  DoorRun& start(const std::string& body) {
    dir_.write_config("PCB");
    write_door_sys(dir_, DoorSys{});
    write_menu(dir_, {Selection{}});
    std::remove(dir_.file_path("shell.pid").c_str());
    dir_.write_file("shell.sh", "#!/bin/sh\necho $$ > shell.pid\n" + body);
    chmod(dir_.file_path("shell.sh").c_str(), 0700);
    DoorRun::Options options;
    options.env["ZT_SHELL"] = dir_.file_path("shell.sh");
    door_ = std::make_unique<DoorRun>(dir_, options);
    door_->expect("To Continue");
    door_->send(" ");
    door_->expect_input("] = Help : ");
    door_->press_keys("{F5}");
    door_->expect("SYSOP NAME Has Exited To Dos, Please Wait ...\r\n\x07");
    for (int i = 0; i < 500 && shell_pid() == 0; ++i) poll(nullptr, 0, 10);
    EXPECT_NE(shell_pid(), 0);
    return *door_;
  }
  int shell_pid() const { return std::atoi(dir_.read_file("shell.pid").c_str()); }
  // The shell's process group (its leader is the shell) has nobody left but
  // zombies an init that does not reap may leave.
  bool shell_group_gone() const { return !process_group_runs(shell_pid()); }

  DoorDir dir_;
  std::unique_ptr<DoorRun> door_;
};

TEST_F(ShellEnding, ABoardsSignalEndsAShellThatSleepsForEverAndTheDoor) {
  struct Case {
    const char* what;
    int signo;
    const char* body;
    std::chrono::milliseconds at_least, at_most;
  } cases[] = {
      {"SIGTERM, the shell takes its hang-up", SIGTERM, "sleep 100000\n",
       std::chrono::milliseconds(0), std::chrono::milliseconds(1500)},
      // Killed after the two seconds' grace.
      {"SIGHUP, the shell ignores its hang-up", SIGHUP, "trap '' HUP\nsleep 100000\n",
       std::chrono::milliseconds(1900), std::chrono::milliseconds(4000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DoorRun& door = start(c.body);
    const auto sent = Clock::now();
    door.send_signal(c.signo);
    EXPECT_EQ(door.wait_exit(), 0);
    const auto took = Clock::now() - sent;
    EXPECT_GE(took, c.at_least);
    EXPECT_LE(took, c.at_most);
    EXPECT_TRUE(shell_group_gone());
    EXPECT_NE(door.screen_text().find("Lost Carrier!"), std::string::npos) << door.screen_text();
    EXPECT_EQ(door.received().find("I'm Back!"), std::string::npos);
    door_.reset();
  }
}

TEST_F(ShellEnding, ACallersHangUpEndsTheDoorWhenTheShellEnds) {
  DoorRun& door = start("while [ ! -e go ]; do sleep 0.02; done\ntouch finished\n");
  door.hang_up();
  // The shell goes on until the sysop leaves it, and only then does the door end.
  poll(nullptr, 0, 300);
  EXPECT_EQ(kill(shell_pid(), 0), 0);
  dir_.write_file("go", "");
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_TRUE(dir_.exists("finished"));
  EXPECT_NE(door.screen_text().find("Lost Carrier!"), std::string::npos) << door.screen_text();
}

}  // namespace
