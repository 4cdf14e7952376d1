#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A bank's text as a message quotes it: in double quotes, control bytes and
// characters (C0, DEL, C1) and bytes that are no UTF-8 as escapes ("\x1B",
// "\u009B"), so that nothing in a bank acts on the sysop's terminal, and cut
// after `most` characters with "..." so that a huge line stays one line.
//   quoted_text("A.\tx") is "\"A.\x09x\""
std::string quoted_text(std::string_view text, size_t most = 40);

// The same without the quotes: a parser's own message, which may carry a
// bank's bytes.
std::string escaped_text(std::string_view text, size_t most);
