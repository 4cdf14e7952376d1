#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/screen/text_screen.h"

// The one piece of code that changes a TextScreen. The BIOS video services and
// the console driver are written on top of it; it knows nothing of escape codes.
class ScreenWriter {
 public:
  constexpr explicit ScreenWriter(TextScreen& screen) : screen_(screen) {}

  // Row clamped to 0..24, column to 0..80 (80: just past the end of the row).
  void set_cursor(int row, int column);
  void set_cursor_shape(uint8_t start, uint8_t end);
  // Setting a mode clears the screen to grey on black and homes the cursor.
  void set_video_mode(uint8_t mode);

  void put_cell(int row, int column, Cell cell);
  void put_char_keep_attr(int row, int column, uint8_t ch);

  // Moves the window's rows up (or down) by lines; the rows that come in are
  // blank in attr. Zero lines, or at least the window's height, blanks it all.
  void scroll_up(int top, int left, int bottom, int right, int lines, uint8_t attr);
  void scroll_down(int top, int left, int bottom, int right, int lines, uint8_t attr);

  // The rows that teletype output scrolls (a program's text window, BASIC's
  // VIEW PRINT): a line feed on the window's last row scrolls only rows top
  // to bottom. Rows clamped to the screen; setting a video mode gives back
  // the whole screen.
  void set_scroll_window(int top, int bottom);
  int scroll_top() const { return scroll_top_; }
  int scroll_bottom() const { return scroll_bottom_; }

  // Teletype output: the character at the cursor, the cursor one to the right,
  // wrapping at column 80 and scrolling the window past its last row.
  void put_glyph(uint8_t ch, uint8_t attr);
  // The same for the run of glyphs text begins with, up to its first byte
  // below 20h (the console's controls) and as far as the end of the cursor's
  // row (and the wrap that follows it): returns how many it drew. A long
  // display draws a row at a time this way, the run's end found as its cells
  // are drawn.
  size_t put_glyph_run(std::string_view text, uint8_t attr);
  void carriage_return();
  // Next row; on the last row the whole screen scrolls, new row blank in attr.
  void line_feed(uint8_t attr);
  void backspace();
  void ring_bell();

 private:
  void changed() { ++screen_.generation_; }
  void blank_rows(int first, int last, uint8_t attr);
  // Rows top to bottom (0 <= top <= bottom < 25) up by one, the new row blank.
  void scroll_rows_up_one(int top, int bottom, uint8_t attr);
  TextScreen& screen_;
  int scroll_top_ = 0;
  int scroll_bottom_ = kScreenRows - 1;
};
