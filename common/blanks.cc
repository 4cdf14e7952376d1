#include "common/blanks.h"

std::string trim_blanks(std::string_view text, std::string_view blanks) {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string trim_trailing_blanks(std::string_view text, std::string_view blanks) {
  const size_t end = text.find_last_not_of(blanks);
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}
