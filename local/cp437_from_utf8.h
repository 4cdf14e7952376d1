#pragma once

#include <optional>
#include <string>

// Text given in UTF-8 (a command line, a question bank) as the CP437 bytes the
// files hold, each character through the screen's one table. nullopt, with
// *problem naming the first character that cannot be stored: one CP437
// lacks, one that CP437 keeps only as a control code (a tab, a line end, or a
// glyph such as U+263A that is byte 01h: on a caller's line it would act
// rather than show), or a byte that starts no UTF-8 character.
//   "U+20AC \"€\" has no CP437 character"   "byte FFh is not UTF-8"
std::optional<std::string> cp437_from_utf8(const std::string& utf8, std::string* problem);
