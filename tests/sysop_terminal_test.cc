// ztsysop on a real terminal: its main menu drawn with the box characters,
// a listing reached with S, and the terminal given back at Q.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/menu_file.h"
#include "platform/testing/test_dir.h"
#include "tests/tmux_session.h"

namespace {

// Runs ztsysop in a private tmux window and checks what a person at the keyboard would see. Each
// test has a session script written into its own TestDir, starts it, then alternates keys() with
// shows(), since waiting for a text is what tells that the program has caught up with the keys.
// The script goes on after the program ends, so its exit status and terminal modes are read off
// the same screen.
TEST(SysopTerminal, MainMenuInItsBoxesAndBackToTheShell) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const char* bin = std::getenv("ZT_TEST_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  TestDir dir;
  TmuxSession tmux(dir.path());
  // The stty output is split into one word per line so that grep -x tells icanon from -icanon;
  // joined again, normal modes read "icanon echo". The final sleep keeps the window open, as it
  // would close with the script and leave nothing to capture.
  dir.write("session.sh", "cd '" + dir.path() + "'\nLANG=C.UTF-8 ZT_CONSOLE=terminal '" +
                              std::string(bin) +
                              "/ztsysop'\necho EXIT=$?\n"
                              "stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon "
                              "-e echo -e -echo | tr '\\n' ' '\necho\nsleep 60\n");
  tmux.start(dir.host("session.sh"), 80, 25);
  ASSERT_TRUE(tmux.shows("Z-T Door SysOp Utility :"));
  const std::string menu = tmux.screen();
  // The box character takes three bytes in UTF-8, so the string(count, char) constructor cannot
  // repeat it. With its corners the box is 47 columns wide, and (80 - 47) / 2 gives the indent of
  // 16.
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

// ztsysop in a fresh tmux window of `dir`; the shell then tells its exit
// status and whether the terminal is in its normal modes again.
std::unique_ptr<TmuxSession> start_sysop(const TestDir& dir) {
  const char* bin = std::getenv("ZT_TEST_BIN_DIR");
  dir.write("session.sh", "cd '" + dir.path() + "'\nLANG=C.UTF-8 ZT_CONSOLE=terminal '" +
                              std::string(bin != nullptr ? bin : ".") +
                              "/ztsysop'\necho EXIT=$?\n"
                              "stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon "
                              "-e echo -e -echo | tr '\\n' ' '\necho\nsleep 60\n");
  auto tmux = std::make_unique<TmuxSession>(dir.path());
  tmux->start(dir.host("session.sh"), 80, 25);
  return tmux;
}

TEST(SysopTerminal, ALongListingPausesEachScreenfulWithEveryNumberWhole) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TestDir dir;
  std::string menu;
  // 105 entries give one short first screen, three full ones and a remainder, and take the numbers
  // from one digit to three.
  for (int n = 1; n <= 105; ++n) {
    MenuRecord record;
    record.MenuName = "Selection " + std::to_string(n);
    record.DiskName = "SEL" + std::to_string(n);
    record.NumberOfQuestions = 10;
    record.DateAdded = "01/05/93";
    menu += record.to_bytes();
  }
  dir.write(kMenuFileName, menu);
  auto tmux = start_sysop(dir);
  ASSERT_TRUE(tmux->shows("Z-T Door SysOp Utility :"));
  tmux->keys("s Enter");
  ASSERT_TRUE(tmux->shows("Press Any Key To Continue"));
  std::vector<std::string> rows = rows_of(tmux->screen());
  EXPECT_EQ(rows[2].substr(0, 2), "No");
  EXPECT_EQ(rows[4].substr(0, 14), " 1 Selection 1");
  // The heading takes rows 0 to 3, so entry n stands on row n + 3 and the first screen ends with
  // 19.
  EXPECT_EQ(rows[22].substr(0, 15), "19 Selection 19");
  // Then 23 lines a screen: the next ones from the top, nothing scrolled off unseen.
  for (int page = 2; page <= 4; ++page) {
    // Page 2 runs from 20 to 42, page 3 from 43 to 65 and page 4 from 66 to 88.
    const std::string first = std::to_string(20 + 23 * (page - 2));
    const std::string last = std::to_string(19 + 23 * (page - 1));
    tmux->keys("Space");
    // Waiting for the page's last entry means the rows above it are already drawn when they are
    // captured.
    ASSERT_TRUE(tmux->shows(last + " Selection " + last + " ")) << page;
    rows = rows_of(tmux->screen());
    const std::string top = first + " Selection " + first + " ";
    EXPECT_EQ(rows[0].substr(0, top.size()), top) << page;
    EXPECT_EQ(rows[24], "Press Any Key To Continue") << page;
  }
  // The last 17, three digits whole, and S's own key to go back.
  tmux->keys("Space");
  ASSERT_TRUE(tmux->shows("105 Selection 105 "));
  rows = rows_of(tmux->screen());
  EXPECT_EQ(rows[22].substr(0, 18), "105 Selection 105 ");
  // Entries 89 to 105 fill rows 6 to 22; the rows above them still hold the end of the page
  // before.
  EXPECT_EQ(rows[6].substr(0, 15), "89 Selection 89");
  EXPECT_EQ(rows[24], "Press Any Key To Continue");
  tmux->keys("Space");
  ASSERT_TRUE(tmux->shows("Z-T Door SysOp Utility :"));
  tmux->keys("q Enter");
  ASSERT_TRUE(tmux->shows("EXIT=0"));
}

TEST(SysopTerminal, CtrlCAtAPromptEndsWith130AndGivesTheTerminalBack) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TestDir dir;
  auto tmux = start_sysop(dir);
  ASSERT_TRUE(tmux->shows("Z-T Door SysOp Utility :"));
  // The inner quotes are for the shell that runs send-keys: they keep the two words and their
  // space together as one argument.
  tmux->keys("a Enter k Enter q Enter 'Half Typed' Enter");
  ASSERT_TRUE(tmux->shows("For This Selection"));
  tmux->keys("half C-c");
  // 130 is 128 plus SIGINT's number, 2.
  ASSERT_TRUE(tmux->shows("EXIT=130"));
  EXPECT_TRUE(tmux->shows("icanon echo"));
  EXPECT_EQ(dir.read(kMenuFileName), "");
  EXPECT_FALSE(dir.exists("HALF.QUE"));
}

TEST(SysopTerminal, ANoticeStaysUntilAKeyOrTwoSeconds) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TestDir dir;
  auto tmux = start_sysop(dir);
  ASSERT_TRUE(tmux->shows("Z-T Door SysOp Utility :"));
  tmux->keys("a Enter d Enter ? Enter");
  ASSERT_TRUE(tmux->shows("No Question Files Found..."));
  const auto shown = std::chrono::steady_clock::now();
  poll(nullptr, 0, 1000);
  EXPECT_NE(tmux->screen().find("No Question Files Found..."), std::string::npos);
  ASSERT_TRUE(tmux->shows("Z-T Door SysOp Utility :"));
  // The clock starts only once shows() has seen the notice, which may be a little after it was
  // drawn, so the bound is below the full two seconds.
  EXPECT_GE(std::chrono::steady_clock::now() - shown, std::chrono::milliseconds(1500));
  // A key while it shows ends it and is the main menu's.
  tmux->keys("a Enter d Enter ? Enter");
  ASSERT_TRUE(tmux->shows("No Question Files Found..."));
  tmux->keys("q Enter");
  ASSERT_TRUE(tmux->shows("EXIT=0"));
}

}  // namespace
