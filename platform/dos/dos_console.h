#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// DOS console output (interrupt 21h, function 02h) through the installed
// ANSI.SYS-compatible driver: colour and cursor codes act on the screen.
void dos_console_out(uint8_t byte);
void dos_console_write(std::string_view text);
// Writes text in a text window of rows 0 to last_row that the program keeps
// itself: before each byte and after the last, a cursor below the window
// scrolls the window's rows up by one (the new row blank in blank_attr, as
// interrupt 10h function 06h blanks it) and comes back to the start of the
// window's last row (function 02h).
void dos_console_write_in_window(std::string_view text, int last_row, uint8_t blank_attr);
// The attribute plain text is drawn in from now on (background in the high
// four bits): what a program's COLOR statement sets.
void dos_console_set_attribute(uint8_t attr);
uint8_t dos_console_attribute();
