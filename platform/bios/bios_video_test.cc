/*
 * Checks the BIOS video calls by reading back the shared PC screen, which the fixture resets
 * before each test so that nothing carries over. Text arrives through dos_console_write or the
 * BIOS calls. The ANSI positions in the strings count from 1 and the BIOS ones from 0, so "24;1H"
 * is row 23 here.
 */
#include "platform/bios/bios_video.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_console.h"
#include "platform/screen/pc_screen.h"

namespace {

class BiosVideo : public ::testing::Test {
 protected:
  void SetUp() override { reset_pc_screen(); }
};

TEST_F(BiosVideo, ScrollWindowLeavesTheRest) {
  dos_console_write("\x1b[24;1Hstatus\x1b[1;1Htop\r\nsecond");
  // Rows 0 to 22 move up by one: "second" goes from row 1 to row 0 and row 22 comes in blank,
  // while row 23 lies below the window.
  bios_scroll_up(1, 0x07, 0, 0, 22, 79);
  EXPECT_EQ(pc_screen().row_text(0).substr(0, 6), "second");
  EXPECT_EQ(pc_screen().row_text(22), std::string(80, ' '));
  EXPECT_EQ(pc_screen().row_text(23).substr(0, 6), "status");
  bios_scroll_up(0, 0x71, 23, 0, 24, 79);
  EXPECT_EQ(pc_screen().row_text(23), std::string(80, ' '));
  EXPECT_EQ(pc_screen().at(24, 79).attr, 0x71);
}

TEST_F(BiosVideo, ConsoleOutputScrollsOnlyTheTextWindow) {
  dos_console_write("\x1b[1;1Htitle\x1b[25;1Hfoot\x1b[3;1Hthree\r\nfour");
  // The cursor stands on row 3, the bottom of this window, so the next line feed scrolls rows 2
  // and 3 only and "four" moves up to row 2.
  pc_screen_writer().set_scroll_window(2, 3);
  dos_console_write("\r\nnew");
  EXPECT_EQ(pc_screen().row_text(0).substr(0, 5), "title");
  EXPECT_EQ(pc_screen().row_text(2).substr(0, 4), "four");
  EXPECT_EQ(pc_screen().row_text(3).substr(0, 4), "new ");
  EXPECT_EQ(pc_screen().row_text(24).substr(0, 4), "foot");
  bios_set_video_mode(3);  // gives back the whole screen
  EXPECT_EQ(pc_screen_writer().scroll_top(), 0);
  EXPECT_EQ(pc_screen_writer().scroll_bottom(), 24);
}

TEST_F(BiosVideo, WriteCharactersAtTheCursor) {
  // Blanks the field in 0x4E first, so the check below can tell that bios_write_char keeps the
  // attribute already there.
  bios_scroll_up(0, 0x4E, 23, 43, 23, 54);
  bios_set_cursor(23, 43);
  bios_write_char('Z', 3);
  EXPECT_EQ(pc_screen().row_text(23).substr(43, 4), "ZZZ ");
  EXPECT_EQ(pc_screen().at(23, 44).attr, 0x4E);
  EXPECT_EQ(bios_get_cursor().column, 43);
  bios_write_char_attr('Q', 0x1F, 1);
  EXPECT_EQ(pc_screen().at(23, 43), (Cell{'Q', 0x1F}));
  bios_set_cursor(24, 78);
  bios_write_char('!', 10);  // stops at the end of the screen
  EXPECT_EQ(pc_screen().row_text(24).substr(78), "!!");
  bios_set_cursor(24, 80);  // just past the row: writes there are not shown
  bios_write_char('x', 1);
  EXPECT_EQ(pc_screen().row_text(24).substr(78), "!!");
}

TEST_F(BiosVideo, ModeAndCursorShape) {
  dos_console_write("text");
  bios_set_cursor_shape(0x20, 0);
  EXPECT_TRUE(pc_screen().cursor_hidden());
  bios_set_video_mode(3);
  EXPECT_EQ(bios_get_video_mode(), 3);
  EXPECT_EQ(pc_screen().row_text(0), std::string(80, ' '));
  EXPECT_EQ(bios_get_cursor().row, 0);
}

}  // namespace
