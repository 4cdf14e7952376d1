#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Everything the door shows goes to the sysop's local screen and, unless the
// call is local, to the caller. Lines 1 to 23 of the local screen are the door
// window; lines 24 and 25 are the sysop's status line and never scroll.

void put_text(const std::string& text);
// put_text's part on the local window alone, whatever LocalMode says, for
// bytes that lie in a buffer (a display file's block).
void put_local_text(std::string_view text);
void put_ansi(const std::string& text);  // only when the caller has ANSI
void print_line(const std::string& text, int bell, int newline);
void new_lines(int16_t& count);  // at least one Crlf; count ends at -1 or 0
void new_lines(int16_t&& count);
void clear_screen();
void locate(int line, int column);
void erase_chars(int count);
std::string trim_field(const std::string& text);
void write_status_text(const std::string& text);
uint16_t get_cursor();  // (line - 1) << 8 | (column - 1)
void set_cursor(uint16_t position);
void set_cursor_visible(int on);
