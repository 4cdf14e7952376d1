#include "comms/show_file.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/keys.h"
#include "comms/output.h"
#include "comms/status_line.h"
#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/dos/clock.h"
#include "platform/screen/pc_screen.h"
#include "platform/testing/test_dir.h"

namespace {

// The sysop at the local keyboard: answers each prompt as it appears on the
// cursor's line, one key per prompt, and counts the prompts.
struct PromptAnswers {
  std::deque<BiosKey> keys;
  int prompts = 0;
  bool answered = false;  // the prompt on screen has had its key
};
PromptAnswers answers;

bool prompt_on_screen() {
  std::string row = pc_screen().row_text(pc_screen().cursor_row());
  return row.find("More? [Y]es, [N]o, [C]ontinuous, [R]e-read : ") != std::string::npos ||
         row.find("Press Any Key To Continue ") != std::string::npos;
}

void answer_prompts() {
  if (!prompt_on_screen()) {
    answers.answered = false;
    return;
  }
  if (answers.answered) return;
  answers.answered = true;
  ++answers.prompts;
  if (answers.keys.empty()) {
    bios_push_key({0x1C, 13});
    return;
  }
  bios_push_key(answers.keys.front());
  answers.keys.pop_front();
}

BiosKey letter(char c) { return BiosKey{0x10, static_cast<uint8_t>(c)}; }

std::string numbered_lines(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) text += "L" + std::to_string(i) + "\r\n";
  return text;
}

// The local screen's door window, rows joined by "|", trailing blanks and
// blank rows at the end cut.
std::string window_text() {
  std::vector<std::string> rows;
  for (int row = 0; row < 23; ++row) {
    std::string text = pc_screen().row_text(row);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) out += (i == 0 ? "" : "|") + rows[i];
  return out;
}

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ShowFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_pc_screen();
    bios_clear_keys();
    answers = PromptAnswers{};
    bios_set_key_pump(answer_prompts);
    set_clock_source(&clock_);
    door_call = DoorCall{};
    door_call.LocalMode = true;
    door_call.Crlf = "\r\n";
    door_call.MinutesAtStart = 60;
    door_call.StartTime = door_clock();
    door_call.NodeNumber = 3;
    door_call.UserName = "JOHN DOE";
    door_call.ScreenLines = 3;
  }
  void TearDown() override {
    bios_set_key_pump(nullptr);
    bios_clear_keys();
    set_clock_source(nullptr);
  }

  ManualClock clock_{DosDateTime{2026, 12, 22, 14, 7, 30}};
  TestDir dir_;
};

TEST_F(ShowFileTest, PausesAtEachFullPage) {
  struct Case {
    const char* name;
    int16_t screen_lines;
    std::string file;
    std::deque<BiosKey> keys;
    int prompts;
    std::string window;
    // A full page of the door's own output afterwards counts as the caller's
    // activity, unless the caller (or ScreenLines 0) made the display continuous.
    bool active_after;
  };
  // clang-format off
  const Case cases[] = {
      {"N stops", 3, numbered_lines(1, 5), {letter('N')}, 1, "|L1|L2|L3", true},
      {"Y goes on", 3, numbered_lines(1, 5), {letter('Y')}, 1, "|L1|L2|L3|L4|L5", true},
      {"C runs on", 2, numbered_lines(1, 9), {letter('C')}, 1,
       "|L1|L2|L3|L4|L5|L6|L7|L8|L9", false},
      {"R reads again", 3, numbered_lines(1, 4), {letter('R'), letter('N')}, 2,
       "|L1|L2|L3|L1|L2|L3", true},
      {"no pause with 0 lines", 0, numbered_lines(1, 30), {}, 0, "", false},
      {"23 lines a page", 23, numbered_lines(1, 30), {letter('Y')}, 1, "", true},
      {"{ never pauses", 2, "{" + numbered_lines(1, 9), {}, 0, "", true},
      {"@ asks for any key", 3, "@" + numbered_lines(1, 4), {letter('x')}, 1, "", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    reset_pc_screen();
    door_call.ScreenLines = c.screen_lines;
    answers = PromptAnswers{};
    answers.keys = c.keys;
    dir_.write("NEWS", c.file);
    show_file("NEWS");
    EXPECT_EQ(answers.prompts, c.prompts) << c.name;
    if (!c.window.empty()) {
      EXPECT_EQ(window_text(), c.window) << c.name;
    }
    EXPECT_FALSE(door_call.PagingOn) << c.name;
    LastActivity = 0;
    clock_.advance(10);
    for (int i = 0; i <= c.screen_lines; ++i) new_lines(1);
    EXPECT_EQ(LastActivity, c.active_after ? door_clock() : 0) << c.name;
  }
}

TEST_F(ShowFileTest, EveryByteOfEveryBlockIsShown) {
  // 1024 bytes exactly; 1025 with a last block of one byte; a block whose
  // line feed comes just before its last byte.
  std::string full(1017, 'a');
  full += "\r\nEND\r\n";
  ASSERT_EQ(full.size(), 1024u);
  std::string one_more = std::string(1021, 'b') + "\r\nZ";
  ASSERT_EQ(one_more.size(), 1024u);
  door_call.ScreenLines = 0;
  for (const std::string& file : {full, one_more + "Y", std::string("ab\r\nc")}) {
    reset_pc_screen();
    dir_.write("NEWS", file);
    show_file("NEWS");
    std::string last = file.substr(file.find_last_of('\n') + 1);
    if (last.empty()) last = "END";
    std::string window = window_text();
    EXPECT_EQ(window.substr(window.size() - last.size() - 1), "|" + last) << window;
  }
}

TEST_F(ShowFileTest, EmptyFileRedrawsStatusAndEndsTheLine) {
  dir_.write("NEWS", "");
  draw_status(2);
  set_cursor(0x0500);
  show_file("NEWS");
  EXPECT_TRUE(StatusClockOn);
  EXPECT_EQ(pc_screen().row_text(23).substr(0, 12), " 3 (Local) J");
  EXPECT_EQ(get_cursor(), 0x0700);  // one new line before, one after
  EXPECT_FALSE(pc_screen().cursor_hidden());
}

TEST_F(ShowFileTest, MissingFileShowsNothing) {
  set_cursor(0x0500);
  show_file("NEWS");
  EXPECT_EQ(get_cursor(), 0x0500);
  EXPECT_EQ(pc_screen().row_text(23), std::string(80, ' '));
}

TEST_F(ShowFileTest, AnsiCallerGetsTheGVariant) {
  struct Case {
    bool ansi;
    bool g_file;
    const char* shown;
  };
  for (const Case& c :
       {Case{true, true, "GRAPHIC"}, Case{false, true, "PLAIN"}, Case{true, false, "PLAIN"}}) {
    reset_pc_screen();
    std::filesystem::remove(dir_.host("NEWSG"));
    dir_.write("NEWS", "PLAIN\r\n");
    if (c.g_file) dir_.write("NEWSG", "GRAPHIC\r\n");
    door_call.Ansi = c.ansi;
    show_file("NEWS");
    EXPECT_NE(window_text().find(c.shown), std::string::npos) << c.ansi << c.g_file;
  }
}

TEST_F(ShowFileTest, ClearScreenInTheFirstLineClearsOnlyTheDoorWindow) {
  put_text("old text\r\n");
  draw_status(0);
  dir_.write("NEWS", "\x1b[2JHello\r\nWorld\r\n");
  show_file("NEWS");
  // The NULs that stand in for the code still take their cells.
  EXPECT_EQ(window_text(), std::string("\0\0\0\0Hello|World", 15));
  EXPECT_EQ(pc_screen().at(23, 0).attr, 0x4F);
}

TEST_F(ShowFileTest, CtrlXFromTheKeyboardStopsAtTheCurrentLine) {
  door_call.ScreenLines = 23;
  dir_.write("NEWS", numbered_lines(1, 50));
  bios_push_key({0x2D, 24});
  show_file("NEWS");
  EXPECT_EQ(window_text(), "|L1");
  EXPECT_TRUE(StatusClockOn);
}

// Without pauses the keys are still looked at every line: a Ctrl-X typed as
// line 5 shows is seen after that line and offers the pause, once.
TEST_F(ShowFileTest, ContinuousDisplayLooksAtTheKeysEveryLine) {
  door_call.ScreenLines = 0;
  dir_.write("NEWS", numbered_lines(1, 40));
  static bool typed;
  typed = false;
  bios_set_key_pump([] {
    answer_prompts();
    if (!typed && window_text().find("|L5") != std::string::npos) {
      typed = true;
      bios_push_key({0x2D, 24});
    }
  });
  show_file("NEWS");
  EXPECT_EQ(answers.prompts, 1);
  const std::string window = window_text();
  EXPECT_EQ(window.substr(window.size() - 4), "|L40") << window;
  EXPECT_EQ(count_of(window, "More?"), 0);  // the prompt is erased
}

TEST_F(ShowFileTest, OutsideADisplayLinesAreOnlyCounted) {
  // Keys typed ahead stay for whoever reads them next, even with no paging.
  door_call.ScreenLines = 0;
  bios_push_key(letter('q'));
  for (int i = 0; i < 5; ++i) new_lines(1);
  EXPECT_TRUE(bios_key_waiting());
  EXPECT_EQ(answers.prompts, 0);
  door_call.ScreenLines = 2;
  for (int i = 0; i < 5; ++i) new_lines(1);
  EXPECT_EQ(answers.prompts, 0);
  EXPECT_EQ(count_of(window_text(), "More?"), 0);
}

}  // namespace
