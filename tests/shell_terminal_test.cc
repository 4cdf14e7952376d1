// The sysop's shell on the door's own terminal when the board ends the door:
// the shell goes, and the terminal is the sysop's again, in its normal modes.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/process/process_group.h"
#include "tests/door_harness.h"
#include "tests/tmux_session.h"

namespace {

TEST(ShellTerminal, ABoardsSigtermEndsTheShellAndGivesTheTerminalBack) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  DoorDir dir;
  dir.write_config("PCB");
  DoorSys sys;
  sys.com = "COM0:";
  write_door_sys(dir, sys);
  write_menu(dir, {Selection{}});
  dir.write_file(".clock", "1993-01-05 12:00:00\n");
  const std::string door = test_bin_dir() + "/ztdoor";
  // The door's shell notes its process number, then becomes the door.
  dir.write_file("session.sh",
                 "cd '" + dir.path() +
                     "'\nunset ZTDOOR_COM1\nLANG=C.UTF-8 ZT_CONSOLE=terminal "
                     "ZT_CLOCK='" +
                     dir.file_path(".clock") + "' ZT_SHELL=/bin/sh PS1='SHELL> ' " +
                     "sh -c 'echo $$ > door.pid; exec \"" + door +
                     "\" ZTDOOR.CFG'\necho EXIT=$?\n" +
                     "stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo -e -echo | "
                     "tr '\\n' ' '\necho\nsleep 60\n");
  TmuxSession tmux(dir.path());
  tmux.start(dir.file_path("session.sh"), 80, 25);
  ASSERT_TRUE(tmux.shows("To Continue"));
  tmux.keys("Space");
  ASSERT_TRUE(tmux.shows("] = Help :"));
  tmux.keys("F5");
  ASSERT_TRUE(tmux.shows("SHELL>"));
  // The shell has the terminal: it reads what is typed.
  tmux.keys("'echo $$ > shell.pid' Enter");
  int shell = 0;
  for (int i = 0; i < 500 && shell == 0; ++i) {
    poll(nullptr, 0, 10);
    shell = std::atoi(dir.read_file("shell.pid").c_str());
  }
  ASSERT_NE(shell, 0);
  kill(std::atoi(dir.read_file("door.pid").c_str()), SIGTERM);
  EXPECT_TRUE(tmux.shows("EXIT=0"));
  EXPECT_TRUE(tmux.shows("icanon echo"));
  EXPECT_FALSE(process_group_runs(shell));
}

}  // namespace
