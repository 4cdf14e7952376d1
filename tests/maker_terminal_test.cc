// ztmaker on a real terminal: inside a private tmux server, keys sent with
// send-keys, the screen read back with its colours.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/question_bytes.h"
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

// ztmaker in a fresh tmux window of the door directory; the shell then tells
// its exit status and whether the terminal is in its normal modes again.
std::unique_ptr<TmuxSession> start_maker(const DoorDir& dir) {
  dir.write_file("session.sh", "cd '" + dir.path() + "'\nLANG=C.UTF-8 ZT_CONSOLE=terminal '" +
                                   test_bin_dir() +
                                   "/ztmaker'\necho EXIT=$?\n"
                                   "stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon "
                                   "-e echo -e -echo | tr '\\n' ' '\necho\nsleep 60\n");
  auto tmux = std::make_unique<TmuxSession>(dir.path());
  tmux->start(dir.file_path("session.sh"), 80, 25);
  return tmux;
}

TEST(MakerTerminal, TheFarewellStaysOnTheTerminalAfterTheEnd) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  DoorDir dir;
  auto tmux = start_maker(dir);
  ASSERT_TRUE(tmux->shows("Z-T Maker Command :"));
  tmux->keys("q Enter");
  ASSERT_TRUE(tmux->shows("EXIT=0"));
  const std::vector<std::string> rows = rows_of(tmux->screen());
  // The banner's three rows, then the shell's own lines under them.
  EXPECT_EQ(rows[1], "        Don't Forget To Upload Your New Quiz/Poll To Your Favorite BBS!!!")
      << tmux->screen();
  EXPECT_EQ(rows[3], "EXIT=0");
  // White on blue, as a 16-colour terminal shows it or bold on an 8-colour one.
  const std::string colours = tmux->screen_with_colours();
  EXPECT_TRUE(colours.find("\x1b[97m\x1b[44m Don't Forget") != std::string::npos ||
              colours.find("\x1b[1m\x1b[37m\x1b[44m Don't Forget") != std::string::npos)
      << colours;
  EXPECT_TRUE(tmux->shows("icanon echo"));
}

TEST(MakerTerminal, CtrlCEndsWith130KeepingOnlyWhatWasSaved) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  DoorDir dir;
  auto tmux = start_maker(dir);
  ASSERT_TRUE(tmux->shows("Z-T Maker Command :"));
  tmux->keys("m Enter Tag Enter p Enter half Enter 2 Enter y Enter");
  ASSERT_TRUE(tmux->shows("Question #1 Of 2"));
  tmux->keys("'First?' Enter Enter Yes Enter No Enter Enter");
  ASSERT_TRUE(tmux->shows("Save This Question?"));
  tmux->keys("y Enter");
  ASSERT_TRUE(tmux->shows("Question #2 Of 2"));
  // Half of the second question typed, then Ctrl-C.
  tmux->keys("'Second?' Enter Enter Maybe Enter C-c");
  ASSERT_TRUE(tmux->shows("EXIT=130"));
  EXPECT_TRUE(tmux->shows("icanon echo"));
  EXPECT_EQ(dir.read_file("HALF.QUE"),
            header_bytes("Tag") + record_bytes({"First?"}, {"Yes", "No"}, '*', 0));
}

TEST(MakerTerminal, ANoticeStaysUntilAKeyOrTwoSecondsAndTheKeyIsKept) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  DoorDir dir;
  auto tmux = start_maker(dir);
  ASSERT_TRUE(tmux->shows("Z-T Maker Command :"));
  tmux->keys("e Enter ? Enter");
  ASSERT_TRUE(tmux->shows("No Question Files Found..."));
  const auto shown = std::chrono::steady_clock::now();
  // Still there a second later, then the main menu without a key.
  poll(nullptr, 0, 1000);
  EXPECT_NE(tmux->screen().find("No Question Files Found..."), std::string::npos);
  ASSERT_TRUE(tmux->shows("Z-T Maker Command :"));
  EXPECT_GE(std::chrono::steady_clock::now() - shown, std::chrono::milliseconds(1500));
  EXPECT_EQ(tmux->screen().find("No Question Files Found..."), std::string::npos);

  // A key pressed while it shows ends it, and is the main menu's.
  tmux->keys("e Enter ? Enter");
  ASSERT_TRUE(tmux->shows("No Question Files Found..."));
  tmux->keys("q Enter");
  ASSERT_TRUE(tmux->shows("EXIT=0"));
}

}  // namespace
