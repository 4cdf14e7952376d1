/*
 * Places a few cells on an empty screen and compares the exact bytes of the text made from it,
 * covering the trimming of blanks and the colour codes at each colour depth.
 */
#include "platform/console/last_screen.h"

#include <gtest/gtest.h>

#include "platform/screen/screen_writer.h"

namespace {

TEST(LastScreen, RowsFromTheFirstToTheLastThatShowSomething) {
  TextScreen screen;
  ScreenWriter writer(screen);
  EXPECT_EQ(last_screen_text(screen, 0), "");
  writer.put_cell(2, 3, Cell{static_cast<uint8_t>('A'), 0x07});
  writer.put_cell(4, 0, Cell{static_cast<uint8_t>('\xC9'), 0x07});  // a box corner
  writer.put_cell(4, 1, Cell{static_cast<uint8_t>(' '), 0x17});     // a blank on blue shows
  writer.put_cell(4, 2, Cell{static_cast<uint8_t>(' '), 0x07});
  // Rows 0 and 1 are dropped, but the empty row 3 stays as a bare line end between used rows.
  EXPECT_EQ(last_screen_text(screen, 0), "   A\r\n\r\n\xE2\x95\x94 \r\n");
}

TEST(LastScreen, ColoursAsTheTerminalHasThem) {
  TextScreen screen;
  ScreenWriter writer(screen);
  writer.put_cell(0, 0, Cell{static_cast<uint8_t>('x'), 0x1F});  // white on blue
  writer.put_cell(0, 1, Cell{static_cast<uint8_t>('y'), 0x1F});
  writer.put_cell(0, 2, Cell{static_cast<uint8_t>('z'), 0x8C});  // blinking light red on black
  // For 0x1F, bright white is 90 + 7 and blue is 40 + 4; 'y' shares the attribute, so no new code
  // precedes it.
  EXPECT_EQ(last_screen_text(screen, 16), "\x1b[0;97;44mxy\x1b[0;5;91;40mz\x1b[0m\r\n");
  EXPECT_EQ(last_screen_text(screen, 8), "\x1b[0;1;37;44mxy\x1b[0;1;5;31;40mz\x1b[0m\r\n");
  EXPECT_EQ(last_screen_text(screen, 0), "xyz\r\n");
}

}  // namespace
