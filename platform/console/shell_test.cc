/*
 * Runs small scripts through run_shell and judges them by the status returned and by the files
 * they leave in the test directory. The scripts write to bare names, so they depend on that
 * directory being the current one. The handover hooks append to one shared event list, which is
 * cleared before a test starts, and the handover itself is reset afterwards so that it cannot
 * reach the next test.
 */
#include "platform/console/shell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/testing/test_dir.h"

namespace {

std::vector<std::string> events;

void record_suspend() { events.push_back("suspend"); }
void record_resume() { events.push_back("resume"); }

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  void TearDown() override { set_shell_handover({}); }

  std::string script(const std::string& body) {
    std::string path = dir_.host("shell.sh");
    dir_.write("shell.sh", "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0700);
    return path;
  }
  TestDir dir_;
};

TEST_F(ShellTest, RunsInTheCurrentDirectoryAndGivesItsExitStatus) {
  std::string shell = script("pwd > where\nexit 3\n");
  EXPECT_EQ(run_shell(shell), 3);
  EXPECT_EQ(dir_.read("where"), dir_.path() + "\n");
  // The script signals itself: SIGTERM is 15, so the status is 128 + 15 = 143.
  EXPECT_EQ(run_shell(script("kill -TERM $$\n")), 128 + SIGTERM);
}

TEST_F(ShellTest, InheritsNoDescriptorNoIgnoredOrBlockedSignal) {
  // A descriptor without close-on-exec, as a BBS may hand over its socket.
  int leaked = fcntl(0, F_DUPFD, 50);
  ASSERT_GE(leaked, 50);
  struct sigaction ignore = {}, old_int = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &old_int);
  sigset_t usr1, old_mask;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  // An ignored signal and a blocked mask both survive exec, so without a reset in the child the
  // script would find them in its own status.
  sigprocmask(SIG_BLOCK, &usr1, &old_mask);

  std::string shell = script(
      "readlink /proc/self/fd/0 > stdin\n"
      "ls /proc/self/fd > fds\n"
      "grep -E '^Sig(Ign|Blk)' /proc/self/status > signals\n");
  EXPECT_EQ(run_shell(shell), 0);

  sigprocmask(SIG_SETMASK, &old_mask, nullptr);
  sigaction(SIGINT, &old_int, nullptr);
  close(leaked);
  EXPECT_EQ(dir_.read("stdin"), "/dev/null\n");
  EXPECT_EQ(dir_.read("fds").find(std::to_string(leaked)), std::string::npos) << dir_.read("fds");
  // The C library keeps a few real-time signals of its own; the standard ones count.
  std::string signals = dir_.read("signals");
  for (const char* field : {"SigBlk:", "SigIgn:"}) {
    size_t at = signals.find(field);
    ASSERT_NE(at, std::string::npos) << signals;
    // Signal n is bit n - 1 of the mask, so 0x7fffffff covers signals 1 to 31: an ignored SIGINT
    // (2) would show as 0x2. The + 7 skips the field's name.
    EXPECT_EQ(std::stoull(signals.substr(at + 7), nullptr, 16) & 0x7fffffffULL, 0u) << signals;
  }
}

TEST_F(ShellTest, HandsTheTerminalOverAndTakesItBack) {
  set_shell_handover({record_suspend, record_resume});
  // Our standard input stands for the terminal here.
  dir_.write("terminal", "");
  int saved_input = dup(0);
  int terminal = open(dir_.host("terminal").c_str(), O_RDONLY);
  dup2(terminal, 0);
  close(terminal);
  std::string shell = script("readlink /proc/self/fd/0 > stdin\n");
  int status = run_shell(shell);
  // Put back before the assertions, since a failing ASSERT leaves the test at once.
  dup2(saved_input, 0);
  close(saved_input);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(dir_.read("stdin"), dir_.host("terminal") + "\n");
  EXPECT_EQ(events, (std::vector<std::string>{"suspend", "resume"}));

  // A shell that cannot start still gives the terminal back.
  events.clear();
  EXPECT_EQ(run_shell(dir_.host("no-such-shell")), -1);
  EXPECT_EQ(events, (std::vector<std::string>{"suspend", "resume"}));
}

TEST_F(ShellTest, TheDoorSurvivesCtrlCTypedIntoTheShell) {
  // The shell's Ctrl-C reaches the whole foreground group, the door included.
  std::string shell = script("kill -INT $PPID\nsleep 0.1\n");
  // The short sleep keeps the script running while the signal arrives, so it comes during
  // run_shell's wait.
  EXPECT_EQ(run_shell(shell), 0);
}

}  // namespace
