#include <string_view>

#include "comms/door_call.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "comms/show_file.h"
#include "platform/bios/bios_video.h"
#include "platform/dos/dos_console.h"

namespace {

// The door window is rows 0 to 22 (lines 1 to 23); the two rows below are the
// status line's.
constexpr uint8_t kLastWindowRow = 22;

// A cursor that ran onto the status line scrolls the window instead of the
// whole screen, and comes back to the start of the window's last line.
void keep_cursor_in_window() {
  if (bios_get_cursor().row > kLastWindowRow) {
    bios_scroll_up(1, 0x07, 0, 0, kLastWindowRow, 79);
    bios_set_cursor(kLastWindowRow, 0);
  }
}

}  // namespace

void put_text(const std::string& text) {
  // The window is kept before every byte; only a byte that takes the cursor
  // below it can need it, so the console takes the text up to such a byte.
  std::string_view rest = text;
  while (!rest.empty()) {
    keep_cursor_in_window();
    rest.remove_prefix(dos_console_write_above(rest, kLastWindowRow));
  }
  keep_cursor_in_window();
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
