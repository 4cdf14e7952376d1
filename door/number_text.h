#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Decimal text of a number with no blanks around it ("-5", "0", "17").
std::string NumberText(int16_t value);
std::string LongNumberText(int32_t value);

// The text right-aligned in `width` columns, blanks first; a longer text is
// shown whole rather than cut, so a count never loses digits.
std::string RightAligned(const std::string& text, size_t width);
