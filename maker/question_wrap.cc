#include "maker/question_wrap.h"

#include "common/question_limits.h"

std::optional<std::vector<std::string>> WrapQuestion(const std::string& text) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (rest.size() > kQuestionLineChars) {
    // The last blank that leaves a line of 1 to kQuestionLineChars characters
    // before it.
    const size_t blank = rest.rfind(' ', kQuestionLineChars);
    if (blank == std::string::npos || blank == 0) return std::nullopt;
    lines.push_back(rest.substr(0, blank));
    rest.erase(0, blank + 1);
  }
  if (!rest.empty()) lines.push_back(rest);
  if (lines.size() > kQuestionLines) return std::nullopt;
  return lines;
}
