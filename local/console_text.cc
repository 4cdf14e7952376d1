#include "local/console_text.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "platform/bios/bios_keyboard.h"
#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/bios/bios_video.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_console.h"
#include "platform/process/idle.h"
#include "platform/process/program_exit.h"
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

void print(std::string_view cp437_text) { dos_console_write(cp437_text); }

// The text and the end of its line in two writes, one byte stream to the
// console as one write would be, without a string made for the pair.
void print_line(const std::string& text) {
  dos_console_write(text);
  dos_console_write("\r\n");
}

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

namespace {

std::atomic<bool> break_requested{false};

}  // namespace

bool is_break_key(BiosKey key) { return key == kCtrlBreakKey || key.ascii == 3; }

void request_break() {
  break_requested = true;
  // Also a key, so that a wait for one (or a held message) ends now.
  bios_push_key(kCtrlBreakKey);
  idle_wake();
}

int read_key() {
  const BiosKey key = bios_read_key();
  // The flag first: a break whose key is read here is cleared with it.
  if (break_requested.exchange(false) || is_break_key(key)) end_program(kInterruptedExit);
  return key_code(key);
}

void press_any_key() {
  print("\r\nPress Any Key To Continue ");
  read_key();
}

void hold_message() {
  ClockSource& clock = clock_source();
  if (!clock.real()) {
    clock.let_time_pass(kHoldSeconds);
    bios_key_glance();
    return;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kHoldSeconds);
  while (!bios_key_glance()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    // Shows the screen, then blocks until a key may have come or the time is up.
    idle_wait(static_cast<int>(left.count()));
  }
}
