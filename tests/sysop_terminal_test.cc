// ztsysop on a real terminal: its main menu drawn with the box characters,
// a listing reached with S, and the terminal given back at Q.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/testing/test_dir.h"
#include "tests/tmux_session.h"

namespace {

TEST(SysopTerminal, MainMenuInItsBoxesAndBackToTheShell) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const char* bin = std::getenv("ZT_TEST_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  TestDir dir;
  TmuxSession tmux(dir.path());
  dir.write("session.sh", "cd '" + dir.path() + "'\nLANG=C.UTF-8 ZT_CONSOLE=terminal '" +
                              std::string(bin) +
                              "/ztsysop'\necho EXIT=$?\n"
                              "stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon "
                              "-e echo -e -echo | tr '\\n' ' '\necho\nsleep 60\n");
  tmux.start(dir.host("session.sh"), 80, 25);
  ASSERT_TRUE(tmux.shows("Z-T Door SysOp Utility :"));
  const std::string menu = tmux.screen();
  const std::string across45 = [] {
    std::string line;
    for (int i = 0; i < 45; ++i) line += "\u2550";
    return line;
  }();
  EXPECT_NE(menu.find(std::string(16, ' ') + "\u2554" + across45 + "\u2557"), std::string::npos)
      << menu;
  EXPECT_NE(menu.find("\u2551 [A]dd New Polls/Quizzes From Disk/Keyboard  \u2551"),
            std::string::npos)
      << menu;
  EXPECT_NE(menu.find(std::string(16, ' ') + "\u255a" + across45 + "\u255d"), std::string::npos);
  EXPECT_NE(menu.find(std::string(22, ' ') + "Z-T Door - SysOp Utility Menu - v1.8"),
            std::string::npos);

  tmux.keys("s Enter");
  ASSERT_TRUE(tmux.shows("Menu File Is Empty..."));
  tmux.keys("Space");
  ASSERT_TRUE(tmux.shows("Z-T Door SysOp Utility :"));
  tmux.keys("q Enter");
  ASSERT_TRUE(tmux.shows("EXIT=0"));
  EXPECT_TRUE(tmux.shows("icanon echo"));
}

}  // namespace
