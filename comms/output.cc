#include "comms/output.h"

#include <string>
#include <string_view>

#include "common/blanks.h"
#include "comms/door_call.h"
#include "comms/serial.h"
#include "comms/show_file.h"
#include "platform/bios/bios_video.h"
#include "platform/dos/dos_console.h"

namespace {

// The door window is rows 0 to 22 (lines 1 to 23); the two rows below are the
// status line's. A cursor that ran onto the status line scrolls the window
// (blank grey on black) instead of the whole screen, and comes back to the
// start of the window's last line: the console keeps the window so before
// every byte, as the door would with a scroll and a cursor call of the BIOS.
constexpr uint8_t kLastWindowRow = 22;

}  // namespace

void put_local_text(std::string_view text) {
  dos_console_write_in_window(text, kLastWindowRow, 0x07);
}

void put_text(const std::string& text) {
  put_local_text(text);
  if (!door_call.LocalMode) serial_send(text);
}

void put_ansi(const std::string& text) {
  if (door_call.Ansi) put_text(text);
}

void print_line(const std::string& text, int bell, int newline) {
  put_text(text);
  if (newline == 1) new_lines(1);
  if (bell == 1 && !door_call.LocalMode) serial_send_byte(7);
}

void new_lines(int16_t& count) {
  do {
    put_text("\r\n");
    page_check();
    --count;
  } while (count > 0);
}

void new_lines(int16_t&& count) {
  int16_t local = count;
  new_lines(local);
}

void erase_chars(int count) {
  std::string text;
  do {
    text += "\b \b";
  } while (--count > 0);
  put_text(text);
}

void clear_screen() {
  bios_scroll_up(0, 0x07, 0, 0, 22, 79);
  bios_set_cursor(0, 0);
  // Erase-display homes the cursor on ANSI.SYS but not on VT100-class
  // terminals, most callers' today: the home code makes both draw from the top.
  if (!door_call.LocalMode) serial_send(door_call.Ansi ? "\x1b[2J\x1b[H" : "\x0c");
}

void locate(int line, int column) {
  bios_set_cursor(static_cast<uint8_t>(line - 1), static_cast<uint8_t>(column - 1));
  // The caller gets the position code whatever Ansi says.
  if (!door_call.LocalMode) {
    serial_send("\x1b[" + std::to_string(line) + ";" + std::to_string(column) + "H");
  }
}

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

std::string trim_field(const std::string& text) {
  std::string out = text;
  if (!out.empty() && out.back() == '\0') out.back() = ' ';
  return trim_trailing_blanks(out);
}
