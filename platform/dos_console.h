#pragma once

#include <cstdint>
#include <string>

// DOS console output (interrupt 21h, function 02h) through the installed
// ANSI.SYS-compatible driver: colour and cursor codes act on the screen.
void dos_console_out(uint8_t byte);
void dos_console_write(const std::string& text);
// The attribute plain text is drawn in from now on (background in the high
// four bits): what a program's COLOR statement sets.
void dos_console_set_attribute(uint8_t attr);
uint8_t dos_console_attribute();
