/*
 * Passes DOS console bytes and the text attribute on to pc_console(); a string goes out one byte
 * at a time.
 */
#include "platform/dos_console.h"

#include "platform/pc_screen.h"

void dos_console_out(uint8_t byte) { pc_console().write(byte); }

void dos_console_write(const std::string& text) {
  for (char c : text) pc_console().write(static_cast<uint8_t>(c));
}

void dos_console_set_attribute(uint8_t attr) { pc_console().set_attribute(attr); }

uint8_t dos_console_attribute() { return pc_console().attribute(); }
