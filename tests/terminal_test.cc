// The console on a real terminal: the echo program runs inside a private tmux
// server, keys go in with send-keys, the screen comes back with capture-pane.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/testing/test_dir.h"
#include "tests/tmux_session.h"

namespace {

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const char* bin = std::getenv("ZT_TEST_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    program_ = std::string(bin) + "/console_echo";
    tmux_ = std::make_unique<TmuxSession>(dir_.path());
  }

  // The program in a new window of the given size; afterwards the shell
  // reports its exit status and whether the terminal is back in its normal modes.
  void start(int columns, int rows) {
    // The program's own shell notes its process number, then becomes the program.
    dir_.write("session.sh", "LANG=C.UTF-8 ZT_CONSOLE=terminal sh -c 'echo $$ > " +
                                 dir_.host("pid") + "; exec " + program_ +
                                 " 10'\necho EXIT=$?\n"
                                 "stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon "
                                 "-e echo -e -echo | tr '\\n' ' '\necho\nsleep 60\n");
    tmux_->start(dir_.host("session.sh"), columns, rows);
  }
  std::string screen() { return tmux_->screen(); }
  void keys(const std::string& names) { tmux_->keys(names); }
  // Waits (a few seconds at most) until the screen shows the text.
  bool shows(const std::string& text) { return tmux_->shows(text); }
  int program_pid() { return std::atoi(dir_.read("pid").c_str()); }

  TestDir dir_;
  std::string program_;
  std::unique_ptr<TmuxSession> tmux_;
};

TEST_F(Terminal, DrawsTheScreenAndTakesFunctionKeysAndArrows) {
  start(80, 25);
  ASSERT_TRUE(shows("[10 Min] Type A Line:"));
  const std::string first = screen();
  EXPECT_NE(first.find("Console Echo"), std::string::npos);
  EXPECT_NE(first.find("[\u2191\u2193] = \u00b1Time"), std::string::npos);  // CP437 18h 19h F1h

  keys("hello Enter");
  ASSERT_TRUE(shows("You Typed: HELLO"));
  keys("F1 x BSpace y Enter");
  ASSERT_TRUE(shows("You Typed: Y"));
  keys("Up Up Enter");
  ASSERT_TRUE(shows("[20 Min] Type A Line:"));
  keys("Down Enter");
  ASSERT_TRUE(shows("[15 Min] Type A Line:"));

  const std::string colours = tmux_->screen_with_colours();
  // Bright cyan, as a 16-colour terminal shows it or as bold on an 8-colour one.
  EXPECT_TRUE(colours.find("\x1b[96m[") != std::string::npos ||
              colours.find("\x1b[1m\x1b[36m[") != std::string::npos)
      << colours;
  EXPECT_NE(colours.find("\x1b[34m\x1b[47m Console Echo"), std::string::npos);

  keys("F8");
  ASSERT_TRUE(shows("Returning You To The BBS"));
  ASSERT_TRUE(shows("EXIT=0"));
  EXPECT_TRUE(shows("icanon echo"));
}

TEST_F(Terminal, SmallTerminalGetsAMessageUntilItGrows) {
  start(60, 20);
  ASSERT_TRUE(shows("This terminal is 60 x 20."));
  tmux_->resize(80, 25);
  ASSERT_TRUE(shows("[10 Min] Type A Line:"));
}

TEST_F(Terminal, RestoredWhenKilled) {
  start(80, 25);
  ASSERT_TRUE(shows("Type A Line:"));
  const int pid = program_pid();
  ASSERT_GT(pid, 0);
  kill(pid, SIGTERM);
  ASSERT_TRUE(shows("EXIT=143"));
  EXPECT_TRUE(shows("icanon echo"));
}

}  // namespace
