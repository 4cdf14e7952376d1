#pragma once

#include <cstddef>
#include <string>

// The two kinds of keyboard entry of the local tools, line editors on the
// text screen. Typing is echoed at the cursor in the current colour;
// Backspace (8, 127) takes back the last character; Enter ends the entry and
// the screen line. Nothing is taken past column 80 of the screen line or past
// max_chars; other control keys and keys without a character do nothing.

// The line exactly as typed, blanks included.
std::string line_entry(size_t max_chars);
// The same with leading and trailing blanks removed.
std::string word_entry(size_t max_chars);
