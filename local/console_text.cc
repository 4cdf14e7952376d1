#include "local/console_text.h"

#include <cstdio>

#include "platform/bios/bios_keyboard.h"
#include "platform/bios/bios_video.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_console.h"
#include "platform/screen/pc_screen.h"

void cls() {
  ScreenWriter& writer = pc_screen_writer();
  writer.scroll_up(writer.scroll_top(), 0, writer.scroll_bottom(), kScreenColumns - 1, 0,
                   dos_console_attribute());
  writer.set_cursor(writer.scroll_top(), 0);
}

void locate(int row, int column) {
  bios_set_cursor(static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1));
}

int cursor_row() { return bios_get_cursor().row + 1; }

void color(int foreground, int background) {
  const int blink = (foreground & 16) != 0 ? 0x80 : 0;
  dos_console_set_attribute(
      static_cast<uint8_t>((foreground & 15) | ((background & 7) << 4) | blink));
}

void print(const std::string& cp437_text) { dos_console_write(cp437_text); }

void print_line(const std::string& text) { dos_console_write(text + "\r\n"); }

void bell() { dos_console_out(7); }

void view_print(int top, int bottom) {
  pc_screen_writer().set_scroll_window(top - 1, bottom - 1);
  pc_screen_writer().set_cursor(top - 1, 0);
}

void view_print_whole() {
  pc_screen_writer().set_scroll_window(0, kScreenRows - 1);
  pc_screen_writer().set_cursor(0, 0);
}

std::string centred(const std::string& text) {
  const size_t blanks = text.size() < 80 ? (80 - text.size()) / 2 : 0;
  return std::string(blanks, ' ') + text;
}

std::string number_text(int value) { return std::to_string(value); }

std::string todays_date() {
  const DosDateTime now = dos_get_date_time();
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", now.month, now.day, now.year % 100);
  return text;
}

int read_key() {
  return key_code(bios_read_key());
}

void press_any_key() {
  print_line();
  print("Press Any Key To Continue ");
  read_key();
}
