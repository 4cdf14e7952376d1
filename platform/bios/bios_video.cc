/*
 * Carries out the BIOS screen calls on the one shared PC screen: changes go through
 * pc_screen_writer(), queries read pc_screen(). The two character writes share write_run, which
 * finds the cells from the cursor and hands each to a function that fills it.
 */
#include "platform/bios/bios_video.h"

#include "platform/screen/pc_screen.h"

void bios_set_video_mode(uint8_t mode) { pc_screen_writer().set_video_mode(mode); }

uint8_t bios_get_video_mode() { return pc_screen().video_mode(); }

void bios_set_cursor_shape(uint8_t start, uint8_t end) {
  pc_screen_writer().set_cursor_shape(start, end);
}

void bios_set_cursor(uint8_t row, uint8_t column) { pc_screen_writer().set_cursor(row, column); }

BiosCursor bios_get_cursor() {
  const TextScreen& screen = pc_screen();
  return BiosCursor{static_cast<uint8_t>(screen.cursor_row()),
                    static_cast<uint8_t>(screen.cursor_column())};
}

void bios_scroll_up(uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right) {
  pc_screen_writer().scroll_up(top, left, bottom, right, lines, attr);
}

namespace {

// Counts cells in reading order, so a run that passes column 79 goes on at column 0 of the next
// row. The offset check ends it at the last cell: from row 24, column 78 (offset 1998 of 2000) a
// count of 10 fills two cells.
template <typename Put>
void write_run(uint16_t count, Put put) {
  const TextScreen& screen = pc_screen();
  int offset = screen.cursor_row() * kScreenColumns + screen.cursor_column();
  for (uint16_t i = 0; i < count && offset < kScreenRows * kScreenColumns; ++i, ++offset) {
    put(offset / kScreenColumns, offset % kScreenColumns);
  }
}

}  // namespace

void bios_write_char_attr(uint8_t ch, uint8_t attr, uint16_t count) {
  write_run(count, [&](int row, int column) {
    pc_screen_writer().put_cell(row, column, Cell{ch, attr});
  });
}

void bios_write_char(uint8_t ch, uint16_t count) {
  write_run(count,
            [&](int row, int column) { pc_screen_writer().put_char_keep_attr(row, column, ch); });
}
