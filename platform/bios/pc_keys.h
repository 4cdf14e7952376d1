#pragma once

#include <optional>
#include <string_view>

#include "platform/bios/bios_keyboard.h"

// What the PC keyboard gives for a key, shared by the console backends.

// A key with a character code (CP437 byte): the US layout's scan code for
// letters, digits, Enter (13), Backspace (8), Tab, Esc, blank and Ctrl-letters
// (1 to 26); scan 0 for the rest.
BiosKey key_for_char(uint8_t ch);
// Alt with a letter: character code 0, the letter's scan code. Empty for a
// byte that is not a letter.
std::optional<BiosKey> alt_key_for(uint8_t letter);
// A key by its name, case-insensitive: F1 ... F12, Shift-F1 ... Shift-F10,
// Ctrl-F1 ... Ctrl-F10, Alt-F1 ... Alt-F10, Home, End, PgUp, PgDn, Up, Down,
// Left, Right, Ins, Del, Esc, Enter, Backspace (or BS), Tab, Space,
// Alt-A ... Alt-Z, Ctrl-A ... Ctrl-Z, Ctrl-Break (0000h), LBrace, RBrace.
std::optional<BiosKey> key_by_name(std::string_view name);
