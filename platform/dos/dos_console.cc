/*
 * Forwards DOS-style text output and attribute calls to the console that pc_console() returns,
 * keeping no state of its own between calls.
 */
#include "platform/dos/dos_console.h"

#include "platform/screen/pc_screen.h"

void dos_console_out(uint8_t byte) { pc_console().write(byte); }

void dos_console_write(std::string_view text) { pc_console().write(text); }

void dos_console_write_in_window(std::string_view text, int last_row, uint8_t blank_attr) {
  pc_console().write_in_window(text, last_row, blank_attr);
}

void dos_console_set_attribute(uint8_t attr) { pc_console().set_attribute(attr); }

uint8_t dos_console_attribute() { return pc_console().attribute(); }
