/*
 * Turns numbers into decimal text and pads text with leading blanks for screen columns.
 */
#include "door/number_text.h"

std::string NumberText(int16_t value) { return std::to_string(value); }

std::string LongNumberText(int32_t value) { return std::to_string(value); }

std::string RightAligned(const std::string& text, size_t width) {
  // The size is tested first because the unsigned subtraction would wrap for a longer text.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
