#include "comms/output.h"

#include "comms/comms_test_support.h"
#include "platform/bios/bios_video.h"
#include "platform/dos/dos_console.h"

namespace {

using Output = LocalCall;

TEST_F(Output, CrlfOnLine23ScrollsTheWindowOnly) {
  write_status_text("");  // nothing at all
  locate(24, 1);
  // A scroll count of 0 blanks the whole area, which here gives both status lines the attribute
  // 0x4F.
  bios_scroll_up(0, 0x4F, 23, 0, 24, 79);
  write_status_text("status 24");
  locate(25, 1);
  write_status_text("status 25");
  locate(1, 1);
  put_text("first\r\nsecond");
  locate(23, 1);
  put_text("bottom\r\n");
  EXPECT_EQ(row(1).substr(0, 6), "second");
  EXPECT_EQ(row(22).substr(0, 6), "bottom");
  EXPECT_EQ(row(23), std::string(80, ' '));
  EXPECT_EQ(pc_screen().at(22, 0).attr, 0x07);
  EXPECT_EQ(row(24).substr(0, 9), "status 24");
  EXPECT_EQ(row(25).substr(0, 9), "status 25");
  EXPECT_EQ(pc_screen().at(23, 0).attr, 0x4F);
  EXPECT_EQ(get_cursor(), 22 << 8);

  // A full line on line 23 wraps into the status line and comes back the same way.
  put_text(std::string(80, 'w') + "x");
  EXPECT_EQ(row(23).substr(0, 2), "x ");
  EXPECT_EQ(row(22), std::string(80, 'w'));
  EXPECT_EQ(row(24).substr(0, 9), "status 24");
}

TEST_F(Output, AnsiCodesMoveAndColourLocally) {
  put_text("\x1b[0;1;33mYellow\x1b[5;40H\x1b[44;37mX\x1b[0m");
  EXPECT_EQ(row(1).substr(0, 6), "Yellow");
  EXPECT_EQ(pc_screen().at(0, 0).attr, 0x0E);
  EXPECT_EQ(pc_screen().at(4, 39).ch, 'X');
  EXPECT_EQ(pc_screen().at(4, 39).attr, 0x1F);  // still bold
  put_ansi("\x1b[2J");                          // no ANSI caller: nothing at all
  EXPECT_EQ(row(1).substr(0, 6), "Yellow");
}

TEST_F(Output, ClearScreenLeavesTheStatusLine) {
  locate(24, 1);
  write_status_text("keep");
  put_text("\x1b[10;10Htext");
  clear_screen();
  for (int line = 1; line <= 23; ++line) EXPECT_EQ(row(line), std::string(80, ' '));
  EXPECT_EQ(row(24).substr(0, 4), "keep");
  EXPECT_EQ(get_cursor(), 0);
}

TEST_F(Output, StatusTextKeepsColoursAndStopsAtColumn80) {
  bios_scroll_up(0, 0x71, 23, 0, 24, 79);
  set_cursor(23 << 8 | 75);
  write_status_text("ABCDEFGH");
  EXPECT_EQ(row(24).substr(75), "ABCDE");
  EXPECT_EQ(pc_screen().at(23, 79).attr, 0x71);
  EXPECT_EQ(row(25), std::string(80, ' '));
}

TEST_F(Output, NewLinesEraseCharsAndCursor) {
  door_call.ScreenLines = 23;  // lines are counted up to a page
  int16_t count = 0;
  new_lines(count);
  // The count is lowered after the Crlf is sent, so 0 still gives one line and ends at -1.
  EXPECT_EQ(count, -1);
  EXPECT_EQ(get_cursor(), 1 << 8);
  count = 3;
  new_lines(count);
  EXPECT_EQ(count, 0);
  // One line from the first call and three from the second.
  EXPECT_EQ(door_call.LineCount, 4);
  put_text("abcd");
  erase_chars(3);
  EXPECT_EQ(row(5).substr(0, 4), "a   ");
  EXPECT_EQ(get_cursor(), 4 << 8 | 1);
  erase_chars(0);  // at least once
  EXPECT_EQ(get_cursor(), 4 << 8);

  set_cursor_visible(0);
  EXPECT_TRUE(pc_screen().cursor_hidden());
  set_cursor_visible(1);
  EXPECT_EQ(pc_screen().cursor_start(), 6);
  EXPECT_EQ(pc_screen().cursor_end(), 7);
}

// A final NUL goes together with the spaces before it, but a NUL that has spaces after it stays.
TEST(TrimField, Cases) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"AB  ", "AB"},
      {std::string("AB \0", 4), "AB"},
      {std::string("\0", 1), ""},
      {"  A B", "  A B"},
      {std::string("A\0 ", 3), std::string("A\0", 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(trim_field(c.in), c.out) << c.in;
}

}  // namespace
