#include "maker/question_wrap.h"

namespace {

constexpr size_t kLine = 70;
constexpr size_t kLines = 3;

}  // namespace

std::optional<std::vector<std::string>> WrapQuestion(const std::string& text) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (rest.size() > kLine) {
    // The last blank that leaves a line of 1 to 70 characters before it.
    const size_t blank = rest.rfind(' ', kLine);
    if (blank == std::string::npos || blank == 0) return std::nullopt;
    lines.push_back(rest.substr(0, blank));
    rest.erase(0, blank + 1);
  }
  if (!rest.empty()) lines.push_back(rest);
  if (lines.size() > kLines) return std::nullopt;
  return lines;
}
