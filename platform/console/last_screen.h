#pragma once

#include <string>

#include "platform/screen/text_screen.h"

// What a DOS program left on the monitor stays there after it ends; a full
// screen terminal program's alternate screen does not. So the terminal
// console writes the PC's last screen to the terminal's normal screen once it
// has given the terminal back: the rows from the first to the last that show
// something (a character other than a blank, or a blank on a colour), each
// without the black blanks that end it, as UTF-8 with SGR colour codes for a
// terminal of `colours` colours (0: none; 8: bright ones as bold; 16 or
// more: the bright ones themselves). Empty for an empty screen.
std::string last_screen_text(const TextScreen& screen, int colours);
