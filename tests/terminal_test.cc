// The console on a real terminal: the echo program runs inside a private tmux
// server, keys go in with send-keys, the screen comes back with capture-pane.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/test_dir.h"

namespace {

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  pclose(pipe);
  return out;
}

bool have_tmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    const char* bin = std::getenv("ZT_TEST_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    program_ = std::string(bin) + "/console_echo";
    tmux_ = "tmux -S " + dir_.host("tmux.sock") + " -f /dev/null ";
  }
  void TearDown() override {
    if (!tmux_.empty()) run(tmux_ + "kill-server");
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
    run(tmux_ + "new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
        " 'sh " + dir_.host("session.sh") + "'");
  }
  std::string screen() { return run(tmux_ + "capture-pane -p -t 0"); }
  void keys(const std::string& names) { run(tmux_ + "send-keys -t 0 " + names); }
  // Waits (a few seconds at most) until the screen shows the text.
  bool shows(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ADD_FAILURE() << "never showed \"" << text << "\"; the screen:\n" << screen();
    return false;
  }
  int program_pid() { return std::atoi(dir_.read("pid").c_str()); }

  TestDir dir_;
  std::string program_;
  std::string tmux_;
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

  const std::string colours = run(tmux_ + "capture-pane -p -e -t 0");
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
  run(tmux_ + "resize-window -t 0 -x 80 -y 25");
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
