#pragma once

#include <optional>

#include "platform/bios/bios_keyboard.h"

// A key as ncurses reads it (wget_wch: a character, or a KEY_ code when
// is_function_key) turned into what the PC keyboard gives. Empty for keys the
// PC keyboard does not have. Escape comes back as Esc; Alt-letters, which the
// terminal sends as Esc and the letter, are put together by the backend.
std::optional<BiosKey> bios_key_from_curses(int code, bool is_function_key);
