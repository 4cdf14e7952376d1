/*
 * Drives the console routines and checks the resulting cells, colours, cursor, bell count and
 * keys. Rows and columns given to locate, line and attr count from 1, while
 * pc_screen().cursor_row() counts from 0, so a cursor_row() of 3 is the fourth row.
 */
#include "local/console_text.h"

#include "local/local_test_support.h"
#include "platform/dos/clock.h"
#include "platform/process/program_exit.h"

namespace {

class ConsoleText : public LocalConsoleTest {};

TEST_F(ConsoleText, ColoursPositionsAndTheBell) {
  color(14, 1);
  locate(3, 10);
  print("Hi");
  color(28);  // 16 + 12: blinking light red
  print_line("!");
  bell();
  EXPECT_EQ(line(3), "         Hi!");
  // Background 1 goes in the high four bits and foreground 14 in the low: 10h + 0Eh.
  EXPECT_EQ(attr(3, 10), 0x1E);
  // 28 has bit 16 set, which becomes 80h, and 28 & 15 = 12 gives 0Ch. The background falls back to
  // 0.
  EXPECT_EQ(attr(3, 12), 0x8C);
  EXPECT_EQ(pc_screen().cursor_row(), 3);
  EXPECT_EQ(bells(), 1u);
}

TEST_F(ConsoleText, ClearsTheWindowOnlyAndScrollsInsideIt) {
  for (int n = 1; n <= 25; ++n) {
    locate(n, 1);
    print("row " + number_text(n));
  }
  view_print(2, 23);
  EXPECT_EQ(pc_screen().cursor_row(), 1);
  color(7, 1);
  cls();
  EXPECT_EQ(line(1), "row 1");
  EXPECT_EQ(line(2), "");
  EXPECT_EQ(attr(23, 80), 0x17);
  EXPECT_EQ(line(24), "row 24");
  // The line end on the window's bottom row scrolls rows 2 to 23 only: "last" moves up to 22 and
  // row 24 stays.
  locate(23, 1);
  print_line("last");
  EXPECT_EQ(line(22), "last");
  EXPECT_EQ(line(24), "row 24");
  view_print_whole();
  EXPECT_EQ(pc_screen().cursor_row(), 0);
  color(7);
  cls();
  EXPECT_EQ(screen(), std::string(25, '\n'));
}

TEST_F(ConsoleText, TextsForTitlesNumbersAndDates) {
  EXPECT_EQ(centred("Edit A Quiz/Poll"), std::string(32, ' ') + "Edit A Quiz/Poll");
  // (80 - 3) / 2 rounds down to 38; text of 80 characters or more gets no blanks.
  EXPECT_EQ(centred("abc"), std::string(38, ' ') + "abc");
  EXPECT_EQ(centred(std::string(85, 'x')), std::string(85, 'x'));
  EXPECT_EQ(number_text(-5), "-5");
  EXPECT_EQ(number_text(1780), "1780");
  ManualClock clock({2003, 2, 7, 23, 59, 0});
  set_clock_source(&clock);
  EXPECT_EQ(todays_date(), "02/07/03");
  // The clock is local to this test, so it is taken out of use before it goes out of scope.
  set_clock_source(nullptr);
}

TEST_F(ConsoleText, KeysAndPressAnyKey) {
  type("x{F1}{Up}");
  press_any_key();
  EXPECT_EQ(line(2), "Press Any Key To Continue");  // the key is not shown
  // F1 has no character, so its code is 100h plus scan code 3Bh.
  EXPECT_EQ(read_key(), 0x13B);
  EXPECT_EQ(read_key(), 0x148);
}

// The break's own key ends the read, and the break is spent with it: a later
// read in the same process takes keys again.
TEST_F(ConsoleText, ABreakEndsOneReadOnly) {
  request_break();
  try {
    read_key();
    ADD_FAILURE() << "the break did not end the read";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, kInterruptedExit);
  }
  type("x");
  EXPECT_EQ(read_key(), 'x');
}

}  // namespace
