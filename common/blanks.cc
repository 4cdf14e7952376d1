#include "common/blanks.h"

#include <array>
#include <cstring>

namespace {

// The place after the last character not in `blanks`. One blank character, as
// nearly every caller asks, is compared directly: the fields are mostly
// blanks (an answer field is 1,560 bytes), and a search per character for it
// in a set of one costs a call each.
size_t end_of_text(std::string_view text, std::string_view blanks) {
  if (blanks.size() == 1) {
    const char blank = blanks[0];
    size_t end = text.size();
    // Eight at a time while they are all blanks, then one by one.
    std::array<char, 8> eight_blanks;
    eight_blanks.fill(blank);
    while (end >= 8 && std::memcmp(text.data() + end - 8, eight_blanks.data(), 8) == 0) end -= 8;
    while (end > 0 && text[end - 1] == blank) --end;
    return end;
  }
  const size_t last = text.find_last_not_of(blanks);
  return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace

std::string trim_blanks(std::string_view text, std::string_view blanks) {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, end_of_text(text, blanks) - first));
}

std::string trim_trailing_blanks(std::string_view text, std::string_view blanks) {
  return std::string(text.substr(0, end_of_text(text, blanks)));
}
