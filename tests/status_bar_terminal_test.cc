// The sysop's status bar on a real terminal: ztdoor on a local call inside a
// private tmux server, the sysop's keys sent with send-keys.
#include <gtest/gtest.h>
#include <poll.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/door_harness.h"
#include "tests/tmux_session.h"

namespace {

class StatusBarTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    dir_.write_config("PCB");
    DoorSys sys;
    sys.com = "COM0:";  // the sysop at the keyboard is the caller
    write_door_sys(dir_, sys);
    std::vector<Selection> menu;
    for (int i = 1; i <= 3; ++i) {
      Selection selection;
      selection.name = "Quiz Number " + std::to_string(i);
      selection.disk = "QUIZ" + std::to_string(i);
      menu.push_back(selection);
    }
    write_menu(dir_, menu);
    dir_.write_file(".clock", "1993-01-05 12:00:00\n");
    const std::string door = test_bin_dir() + "/ztdoor";
    const std::string clock = dir_.file_path(".clock");
    const std::string script = "cd '" + dir_.path() + "'\nunset ZTDOOR_COM1\n" +
                               "LANG=C.UTF-8 ZT_CONSOLE=terminal ZT_CLOCK='" + clock +
                               "' ZT_SHELL=/bin/sh PS1='SHELL> ' '" + door +
                               "' ZTDOOR.CFG\necho EXIT=$?\nsleep 60\n";
    dir_.write_file("session.sh", script);
    tmux_ = std::make_unique<TmuxSession>(dir_.path());
    tmux_->start(dir_.file_path("session.sh"), 80, 25);
  }

  DoorDir dir_;
  std::unique_ptr<TmuxSession> tmux_;
};

const std::string kLine24 =
    " 1 (Local) JOHN SMITH                         ZTDoor     Time: 12:00  In: 12:00";
const std::string kLine25 =
    " Last On: 01/04/93  Calls:  12    Security: 50        PgDn=More Stats  End=Keys";

TEST_F(StatusBarTerminal, KeepsItsColoursWhileTheWindowScrollsAndAfterTheShell) {
  ASSERT_TRUE(tmux_->shows("To Continue"));
  tmux_->keys("Space");
  ASSERT_TRUE(tmux_->shows("] = Help :"));
  EXPECT_EQ(rows_of(tmux_->screen())[23], kLine24);

  // A chat from the prompt on line 23: every line of it scrolls the window,
  // until the menu has gone out of its top; the bar does not move.
  tmux_->keys("F10");
  ASSERT_TRUE(tmux_->shows("Hi, This is SYSOP NAME"));
  for (int i = 1; i <= 25; ++i) tmux_->keys("'chat line " + std::to_string(i) + "' Enter");
  ASSERT_TRUE(tmux_->shows("chat line 25"));
  tmux_->keys("Escape");
  // The last line shows before its Enter scrolls the window once more: look
  // once that scroll is on the screen too, and the terminal has drawn the
  // whole window (a look in the middle of its drawing can find the new
  // bottom rows under the old top ones).
  std::vector<std::string> rows;
  // Up to 10 s: on a loaded machine 25 chat lines take a while to draw.
  for (int i = 0; i < 400; ++i) {
    const std::string screen = tmux_->screen();
    rows = rows_of(screen);
    if (rows.size() > 21 && rows[21] == "chat line 25" &&
        screen.find("Menu of Quizzes & Polls") == std::string::npos) {
      break;
    }
    poll(nullptr, 0, 25);
  }
  EXPECT_EQ(tmux_->screen().find("Menu of Quizzes & Polls"), std::string::npos);
  EXPECT_EQ(rows[21], "chat line 25");
  EXPECT_EQ(rows[23], kLine24);
  EXPECT_EQ(rows[24], kLine25);

  // White on red, the name block yellow on red (bright colours as a 16-colour
  // terminal shows them, or bold on an 8-colour one).
  std::vector<std::string> coloured = rows_of(tmux_->screen_with_colours());
  const std::string& bar = coloured[23];
  EXPECT_TRUE(bar.find("\x1b[97m\x1b[41m 1 (Local)") != std::string::npos ||
              bar.find("\x1b[1m\x1b[37m\x1b[41m 1 (Local)") != std::string::npos)
      << bar;
  EXPECT_TRUE(bar.find("\x1b[93m   ZTDoor   ") != std::string::npos ||
              bar.find("\x1b[33m   ZTDoor   ") != std::string::npos)
      << bar;
  // Line 25 goes on in the colours line 24 ends in: white on red again.
  const std::string after_name = bar.substr(bar.find("ZTDoor"));
  EXPECT_TRUE(after_name.find("\x1b[97m  Time: 12:00") != std::string::npos ||
              after_name.find("\x1b[37m  Time: 12:00") != std::string::npos)
      << bar;
  EXPECT_EQ(after_name.find("\x1b[4"), std::string::npos) << bar;  // no other background
  EXPECT_EQ(coloured[24], kLine25) << coloured[24];

  tmux_->keys("End");
  ASSERT_TRUE(tmux_->shows("[F5] = Dos Shell"));
  EXPECT_TRUE(tmux_->shows("[\u2191\u2193] = \u00b1Time"));  // CP437 18h, 19h and F1h
  EXPECT_NE(rows_of(tmux_->screen_with_colours())[23].find("\x1b[34m\x1b[47m"), std::string::npos);
  tmux_->keys("Home");
  ASSERT_TRUE(tmux_->shows(kLine24));

  // The shell has the terminal in its ordinary mode, and gives it back.
  tmux_->keys("F5");
  ASSERT_TRUE(tmux_->shows("SHELL>"));
  EXPECT_EQ(tmux_->screen().find("PgDn=More Stats"), std::string::npos);
  tmux_->keys("'echo hi-there' Enter");
  ASSERT_TRUE(tmux_->shows("\nhi-there"));
  tmux_->keys("exit Enter");
  // "I'm Back!", and the Enter that F5 gives back shows the menu again.
  ASSERT_TRUE(tmux_->shows("] = Help :"));
  rows = rows_of(tmux_->screen());
  // Redrawn whole: nothing of the shell's screen is left.
  EXPECT_EQ(tmux_->screen().find("hi-there"), std::string::npos);
  EXPECT_EQ(rows[23], kLine24);
  EXPECT_EQ(rows[24], kLine25);
  EXPECT_EQ(tmux_->screen().find("SHELL>"), std::string::npos);

  tmux_->keys("q Enter");
  EXPECT_TRUE(tmux_->shows("EXIT=0"));
}

TEST_F(StatusBarTerminal, TheDoorsLastWordsStayOnTheTerminalAfterTheEnd) {
  ASSERT_TRUE(tmux_->shows("To Continue"));
  tmux_->keys("Space");
  ASSERT_TRUE(tmux_->shows("] = Help :"));
  tmux_->keys("q Enter");
  ASSERT_TRUE(tmux_->shows("EXIT=0"));
  // The last screen, written to the terminal's own screen once it was given
  // back, and the shell's line after it.
  const std::string screen = tmux_->screen();
  const size_t words = screen.find("Returning You To ");
  ASSERT_NE(words, std::string::npos) << screen;
  EXPECT_LT(words, screen.find("EXIT=0"));
}

}  // namespace
