#pragma once

#include <string>

// Small pieces of the utility's dialogues.

// Reads `prompt` by field input, in upper case, until the answer is exactly
// one of the letters in `letters` ("YN", "YNR"), and returns that letter.
char ask_letter(const std::string& prompt, const std::string& letters);

// The answer to a "[Y/n]" question: No for anything that begins with N or n.
bool answers_no(const std::string& answer);

// Blanks columns 1 to 79 of `row`; the cursor is left after them.
void clear_row(int row);

// A refused entry: an empty line, then the bell and the message.
void warn(const std::string& message);

// A number as BASIC's PRINT shows it: a blank in place of the plus sign, and
// a blank after (" 5 ", "-5 ").
std::string signed_number_text(int value);

// The text with blanks in front up to `width`; of a longer text only the last
// `width` characters ("105" in 2 is "05").
std::string right_aligned(const std::string& text, size_t width);

// `text` followed by blanks up to `width`, cut at `width`.
std::string left_aligned(const std::string& text, size_t width);
