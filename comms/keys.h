#pragma once

#include <cstdint>
#include <string>

// Keys from the caller and the local keyboard, line input and the idle limit.
//
// A key code is a character code (1 to 255 from the caller, 1 to 254 from the
// local keyboard), 0 for no key, kStatusKeyHandled when a status page was
// drawn, or a local key's scan code + 100h for the few that leave get_key.
constexpr int16_t kStatusKeyHandled = -2;
constexpr int16_t kKeyCtrlF10 = 0x167;

// Backspace as a PC sends it (8) and as most terminals and telnet clients do
// (DEL, 127): both erase the last character typed.
constexpr bool is_backspace(int16_t key) { return key == 8 || key == 127; }

// Never waits: the next caller byte (which wins over a local key), else the
// next local key after the sysop's keys are served, else 0. Checks the time
// limit first, and may end the program there or on F8.
int16_t get_key();
// The buffer's length on entry is the most it takes (hand in that many
// blanks); on return it holds the typed text, trimmed.
void input_line(std::string& buffer);
void press_any_key();
// Ends the call after more than 240 seconds without a key in a waiting loop,
// else checks the time left.
void check_idle();

// The door clock when the door last waited for or got a caller key.
extern int32_t LastActivity;
