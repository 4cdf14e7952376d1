// ztmaker on a real terminal: inside a private tmux server, keys sent with
// send-keys, the screen read back with its colours.
#include <gtest/gtest.h>

#include <string>

#include "tests/door_harness.h"
#include "tests/tmux_session.h"

namespace {

TEST(MakerTerminal, DrawsTheBoxedMenuAndGivesTheTerminalBackAtQuit) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  DoorDir dir;
  dir.write_file("session.sh", "cd '" + dir.path() + "'\nLANG=C.UTF-8 ZT_CONSOLE=terminal '" +
                                   test_bin_dir() +
                                   "/ztmaker'\necho EXIT=$?\n"
                                   "stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon "
                                   "-e echo -e -echo | tr '\\n' ' '\necho\nsleep 60\n");
  TmuxSession tmux(dir.path());
  tmux.start(dir.file_path("session.sh"), 80, 25);
  ASSERT_TRUE(tmux.shows("Z-T Maker Command :"));
  const std::string screen = tmux.screen();
  // The box characters of code page 437, as the terminal shows them.
  EXPECT_NE(screen.find("\u2554" +
                        [] {
                          std::string bar;
                          for (int i = 0; i < 50; ++i) bar += "\u2550";
                          return bar;
                        }() +
                        "\u2557"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\u2551 Z-T Maker v1.5"), std::string::npos);
  EXPECT_NE(screen.find("\u2551 (E> Edit A Quiz/Poll      \u2551"), std::string::npos);
  EXPECT_NE(screen.find("\u255a"), std::string::npos);
  const std::string colours = tmux.screen_with_colours();
  EXPECT_NE(colours.find("\x1b[36m\u2554"), std::string::npos) << colours;  // cyan title frame
  EXPECT_NE(colours.find("\x1b[34m\u2554"), std::string::npos);             // blue command box
  // Yellow menu items, as a 16-colour terminal shows them or bold on an 8-colour one.
  EXPECT_TRUE(colours.find("\x1b[93mEdit A Quiz/Poll") != std::string::npos ||
              colours.find("\x1b[1m\x1b[33mEdit A Quiz/Poll") != std::string::npos)
      << colours;

  tmux.keys("q Enter");
  ASSERT_TRUE(tmux.shows("EXIT=0"));
  EXPECT_TRUE(tmux.shows("icanon echo"));
}

}  // namespace
