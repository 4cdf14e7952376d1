#pragma once

#include <cstdint>

#include "comms/in_chat.h"

// The sysop's chat with the caller, started by F10 at the local keyboard. Both
// sides' typing shows on both screens; the minutes are given back to the
// caller, and the time limit does not run out meanwhile.

// Runs the chat until Esc or Ctrl-X from either side.
void chat();
// Shows one chat character on both screens: backspace (8 or 127) up to the
// start of the line, Enter as a new line.
void chat_char(int16_t key);
