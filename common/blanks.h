#pragma once

#include <string>
#include <string_view>

// Blanks taken off the ends of a text: a typed entry, a field of a record, a
// line of a file. A blank is ' ' unless the caller names others (a file a
// person edits may hold tabs or a CR).

// Blanks removed from both ends; "" when the text is all blanks.
std::string trim_blanks(std::string_view text, std::string_view blanks = " ");
// Blanks removed from the end only (how a field is used as a name or inside
// a sentence).
std::string trim_trailing_blanks(std::string_view text, std::string_view blanks = " ");
