/*
 * Works on a copy: one NUL at the very end is turned into a blank, then trailing blanks are cut,
 * so blanks alone give an empty text.
 */
#include "comms/output.h"

std::string trim_field(const std::string& text) {
  std::string out = text;
  if (!out.empty() && out.back() == '\0') out.back() = ' ';
  const size_t end = out.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : out.substr(0, end + 1);
}
