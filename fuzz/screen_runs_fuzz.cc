// The screen's fast paths against the plain ones they stand in for, on any
// bytes. Text written to the console in runs, stopped below a row the way the
// door keeps its window, or with the console keeping that window itself,
// must leave the same screen as the same text written a byte at a time;
// windows scrolled by reordering whole rows must equal a scroll that moves
// every cell.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/screen/ansi_console.h"
#include "platform/screen/screen_writer.h"
#include "platform/screen/text_screen.h"

namespace {

struct Pc {
  TextScreen screen;
  ScreenWriter writer{screen};
  AnsiConsole console{writer, screen};

  // What the door does before each byte it shows: a cursor below its window
  // scrolls the window and comes back to the window's last row.
  void keep_above(int last_row) {
    if (screen.cursor_row() <= last_row) return;
    writer.scroll_up(0, 0, last_row, kScreenColumns - 1, 1, kGreyOnBlack);
    writer.set_cursor(last_row, 0);
  }
};

bool same(const TextScreen& a, const TextScreen& b) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      if (!(a.at(row, column) == b.at(row, column))) return false;
    }
  }
  return a.cursor_row() == b.cursor_row() && a.cursor_column() == b.cursor_column() &&
         a.bells() == b.bells();
}

// data[0] picks the window's last row, data[1] how long the pieces are that
// the text arrives in; the rest is the text.
void check_runs(const uint8_t* data, size_t size) {
  if (size < 2) return;
  const int last_row = data[0] % kScreenRows;
  const size_t piece = 1 + data[1] % 97;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  Pc bytes;
  for (char c : text) {
    bytes.keep_above(last_row);
    bytes.console.write(static_cast<uint8_t>(c));
  }
  bytes.keep_above(last_row);

  Pc runs;
  for (size_t at = 0; at < text.size(); at += piece) {
    std::string_view rest = text.substr(at, piece);
    while (!rest.empty()) {
      runs.keep_above(last_row);
      rest.remove_prefix(runs.console.write(rest, last_row));
    }
  }
  runs.keep_above(last_row);

  // The console keeping the window itself, piece by piece.
  Pc window;
  for (size_t at = 0; at < text.size(); at += piece) {
    window.console.write_in_window(text.substr(at, piece), last_row, kGreyOnBlack);
  }
  if (text.empty()) window.console.write_in_window(text, last_row, kGreyOnBlack);

  if (!same(bytes.screen, runs.screen) || bytes.console.attribute() != runs.console.attribute()) {
    std::abort();
  }
  if (!same(bytes.screen, window.screen) ||
      bytes.console.attribute() != window.console.attribute()) {
    std::abort();
  }
}

// Every cell on its own, as video memory is moved cell by cell.
struct CellGrid {
  Cell cells[kScreenRows][kScreenColumns];

  void scroll(bool up, int top, int left, int bottom, int right, int lines, uint8_t attr) {
    if (top < 0 || left < 0 || bottom >= kScreenRows || right >= kScreenColumns || top > bottom ||
        left > right) {
      return;
    }
    const int height = bottom - top + 1;
    if (lines <= 0 || lines > height) lines = height;
    for (int i = 0; i < height; ++i) {
      const int row = up ? top + i : bottom - i;
      const int from = up ? row + lines : row - lines;
      for (int column = left; column <= right; ++column) {
        const bool inside = up ? from <= bottom : from >= top;
        cells[row][column] = inside ? cells[from][column] : Cell{' ', attr};
      }
    }
  }
};

// Each step of seven bytes puts a cell or scrolls a window, windows out of
// range and odd line counts included.
void check_scrolls(const uint8_t* data, size_t size) {
  TextScreen screen;
  ScreenWriter writer(screen);
  CellGrid grid;
  for (size_t at = 0; at + 7 <= size; at += 7) {
    const uint8_t* s = data + at;
    const uint8_t attr = s[6];
    if (s[0] % 3 == 0) {
      const int row = s[1] % kScreenRows;
      const int column = s[2] % kScreenColumns;
      writer.put_cell(row, column, Cell{s[3], attr});
      grid.cells[row][column] = Cell{s[3], attr};
      continue;
    }
    const bool up = s[0] % 3 == 1;
    // Mostly whole rows, the case that reorders; sometimes part of a row.
    const bool whole = (s[0] & 0x80) == 0;
    const int top = s[1] % (kScreenRows + 1);
    const int bottom = s[2] % (kScreenRows + 1);
    const int left = whole ? 0 : s[3] % kScreenColumns;
    const int right = whole ? kScreenColumns - 1 : s[4] % (kScreenColumns + 1);
    const int lines = static_cast<int8_t>(s[5]) % 30;
    if (up) {
      writer.scroll_up(top, left, bottom, right, lines, attr);
    } else {
      writer.scroll_down(top, left, bottom, right, lines, attr);
    }
    grid.scroll(up, top, left, bottom, right, lines, attr);
  }
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      if (!(screen.at(row, column) == grid.cells[row][column])) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  check_runs(data, size);
  check_scrolls(data, size);
  return 0;
}
