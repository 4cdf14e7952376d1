#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// DOS console output (interrupt 21h, function 02h) through the installed
// ANSI.SYS-compatible driver: colour and cursor codes act on the screen.
void dos_console_out(uint8_t byte);
void dos_console_write(std::string_view text);
// Writes text until a byte leaves the cursor below last_row; returns how many
// bytes that took (all of them when the cursor stays).
size_t dos_console_write_above(std::string_view text, int last_row);
// The attribute plain text is drawn in from now on (background in the high
// four bits): what a program's COLOR statement sets.
void dos_console_set_attribute(uint8_t attr);
uint8_t dos_console_attribute();
