/*
 * Reads, places and shapes the BIOS cursor of the local screen, and writes status text there by
 * stepping that same cursor; nothing here goes to the caller.
 */
#include "comms/output.h"
#include "platform/bios/bios_video.h"

uint16_t get_cursor() {
  const BiosCursor cursor = bios_get_cursor();
  return static_cast<uint16_t>(cursor.row << 8 | cursor.column);
}

void set_cursor(uint16_t position) {
  bios_set_cursor(static_cast<uint8_t>(position >> 8), static_cast<uint8_t>(position & 0xFF));
}

void set_cursor_visible(int on) {
  if (on == 0) {
    bios_set_cursor_shape(0x20, 0);
  } else if (bios_get_video_mode() == 7) {
    // Monochrome mode 7 has taller character cells than the colour modes, so its underline cursor
    // sits lower.
    bios_set_cursor_shape(12, 13);
  } else {
    bios_set_cursor_shape(6, 7);
  }
}

void write_status_text(const std::string& text) {
  for (char c : text) {
    const BiosCursor cursor = bios_get_cursor();
    // Nothing beyond column 80 shows, and nothing wraps onto another line.
    if (cursor.column >= 80) return;
    bios_write_char(static_cast<uint8_t>(c), 1);
    bios_set_cursor(cursor.row, static_cast<uint8_t>(cursor.column + 1));
  }
}
