/*
 * Changes the text screen's cells, cursor and mode, calling changed() after each change to them.
 * Teletype output goes from put_glyph through carriage_return and line_feed to scroll_up, which
 * copies cells within a window. Teletype scrolling follows the window kept in scroll_top_ and
 * scroll_bottom_, while direct scroll calls name their own.
 */
#include "platform/screen_writer.h"

#include <algorithm>

namespace {

bool valid_window(int top, int left, int bottom, int right) {
  return top >= 0 && left >= 0 && bottom < kScreenRows && right < kScreenColumns && top <= bottom &&
         left <= right;
}

}  // namespace

void ScreenWriter::set_cursor(int row, int column) {
  screen_.cursor_row_ = std::clamp(row, 0, kScreenRows - 1);
  // One past the last column is allowed: it means a wrap is due, which put_glyph makes before
  // drawing.
  screen_.cursor_column_ = std::clamp(column, 0, kScreenColumns);
  changed();
}

void ScreenWriter::set_cursor_shape(uint8_t start, uint8_t end) {
  screen_.cursor_start_ = start;
  screen_.cursor_end_ = end;
  changed();
}

void ScreenWriter::set_video_mode(uint8_t mode) {
  screen_.video_mode_ = mode;
  set_scroll_window(0, kScreenRows - 1);
  // Zero lines stands for the full height, so this blanks the screen.
  scroll_up(0, 0, kScreenRows - 1, kScreenColumns - 1, 0, kGreyOnBlack);
  set_cursor(0, 0);
}

void ScreenWriter::set_scroll_window(int top, int bottom) {
  scroll_top_ = std::clamp(top, 0, kScreenRows - 1);
  // Clamping against the new top keeps at least one row: (10, 5) gives rows 10 to 10.
  scroll_bottom_ = std::clamp(bottom, scroll_top_, kScreenRows - 1);
}

void ScreenWriter::put_cell(int row, int column, Cell cell) {
  if (row < 0 || row >= kScreenRows || column < 0 || column >= kScreenColumns) return;
  screen_.cell(row, column) = cell;
  changed();
}

void ScreenWriter::put_char_keep_attr(int row, int column, uint8_t ch) {
  if (row < 0 || row >= kScreenRows || column < 0 || column >= kScreenColumns) return;
  screen_.cell(row, column).ch = ch;
  changed();
}

void ScreenWriter::scroll_up(int top, int left, int bottom, int right, int lines, uint8_t attr) {
  if (!valid_window(top, left, bottom, right)) return;
  const int height = bottom - top + 1;
  if (lines <= 0 || lines > height) lines = height;
  // Going down from the top reads each source row before it is overwritten.
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const int from = row + lines;
      screen_.cell(row, column) = from <= bottom ? screen_.cell(from, column) : Cell{' ', attr};
    }
  }
  changed();
}

void ScreenWriter::scroll_down(int top, int left, int bottom, int right, int lines, uint8_t attr) {
  if (!valid_window(top, left, bottom, right)) return;
  const int height = bottom - top + 1;
  if (lines <= 0 || lines > height) lines = height;
  // Bottom first, for the same reason: rows move down, so each source lies above its target.
  for (int row = bottom; row >= top; --row) {
    for (int column = left; column <= right; ++column) {
      const int from = row - lines;
      screen_.cell(row, column) = from >= top ? screen_.cell(from, column) : Cell{' ', attr};
    }
  }
  changed();
}

void ScreenWriter::put_glyph(uint8_t ch, uint8_t attr) {
  if (screen_.cursor_column_ >= kScreenColumns) {
    carriage_return();
    line_feed(attr);
  }
  screen_.cell(screen_.cursor_row_, screen_.cursor_column_) = Cell{ch, attr};
  ++screen_.cursor_column_;
  // Drawing in the last column wraps at once, so on the window's last row that glyph already
  // scrolls.
  if (screen_.cursor_column_ >= kScreenColumns) {
    carriage_return();
    line_feed(attr);
  }
  changed();
}

void ScreenWriter::carriage_return() {
  screen_.cursor_column_ = 0;
  changed();
}

void ScreenWriter::line_feed(uint8_t attr) {
  // A cursor put outside the window moves as on the whole screen.
  if (screen_.cursor_row_ == scroll_bottom_) {
    scroll_up(scroll_top_, 0, scroll_bottom_, kScreenColumns - 1, 1, attr);
  } else if (screen_.cursor_row_ >= kScreenRows - 1) {
    // Reached with the cursor below the window: the whole screen scrolls, the window's rows
    // included.
    scroll_up(0, 0, kScreenRows - 1, kScreenColumns - 1, 1, attr);
  } else {
    ++screen_.cursor_row_;
  }
  changed();
}

void ScreenWriter::backspace() {
  // Stops at column 0 without going up a row, and leaves the cell's character in place.
  if (screen_.cursor_column_ > 0) --screen_.cursor_column_;
  changed();
}

void ScreenWriter::ring_bell() {
  ++screen_.bells_;
  changed();
}
