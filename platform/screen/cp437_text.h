#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whole texts between CP437 bytes and UTF-8, through the screen's one table
// (cp437.h): what the screen draws for a byte is what a UTF-8 reader sees.

// Appends the code point's UTF-8 form.
void append_utf8(char32_t code, std::string* out);

// Every byte as the character the screen draws for it (a NUL as a blank).
std::string cp437_to_utf8(const std::string& cp437);
// The same appended to *out, for a report that writes page after page of it.
void append_cp437_as_utf8(std::string_view cp437, std::string* out);

// Decodes one UTF-8 character starting at text[at]: its code point, and the
// bytes it takes in *length; -1 (length 1) for a malformed sequence.
long decode_utf8(const std::string& text, size_t at, size_t* length);
