/*
 * Turns a command's words into options and plain words, and its exceptions into an exit code and a
 * line on standard error. Two vectors run in parallel, a mark for each word; a lookup skips marked
 * words and marks what it returns. Options with values must be taken before plain words, since
 * word() cannot tell an option's value from a word standing alone. finish() then refuses whatever
 * is still unmarked.
 */
#include "local/command_line.h"

#include <cstdio>

#include "local/cp437_from_utf8.h"
#include "local/local_session.h"

int run_command(const char* program, const std::function<void()>& body) {
  std::string failure;
  try {
    body();
    if (std::fflush(stdout) != 0) failure = "standard output: write failed";
  } catch (const CommandFailureTold&) {
    // Caught ahead of its base class: this one's text is empty, and an empty failure further down
    // means exit code 0.
    std::fflush(stdout);
    return 1;
  } catch (const CommandFailure& refused) {
    failure = refused.what();
  } catch (...) {
    failure = unforeseen_error_text(std::current_exception());
  }
  if (failure.empty()) return 0;
  std::fprintf(stderr, "%s: %s\n", program, failure.c_str());
  return 1;
}

CommandArguments::CommandArguments(int argc, char** argv, int first) {
  for (int i = first; i < argc; ++i) words_.emplace_back(argv[i]);
  taken_.assign(words_.size(), false);
}

std::string CommandArguments::word(const std::string& missing) {
  for (size_t i = 0; i < words_.size(); ++i) {
    if (taken_[i] || words_[i].rfind("--", 0) == 0) continue;
    taken_[i] = true;
    return words_[i];
  }
  throw CommandFailure(missing);
}

// A call takes the first unmarked match, so a repeated option stays behind for finish() to refuse.
// "--top=" gives an empty string, not nullopt.
std::optional<std::string> CommandArguments::value(const std::string& name) {
  for (size_t i = 0; i < words_.size(); ++i) {
    if (taken_[i]) continue;
    if (words_[i] == name) {
      if (i + 1 >= words_.size()) throw CommandFailure(name + " needs a value");
      taken_[i] = taken_[i + 1] = true;
      return words_[i + 1];
    }
    if (words_[i].rfind(name + "=", 0) == 0) {
      taken_[i] = true;
      return words_[i].substr(name.size() + 1);
    }
  }
  return std::nullopt;
}

bool CommandArguments::flag(const std::string& name) {
  for (size_t i = 0; i < words_.size(); ++i) {
    if (!taken_[i] && words_[i] == name) {
      taken_[i] = true;
      return true;
    }
  }
  return false;
}

std::optional<int32_t> CommandArguments::number(const std::string& name, int32_t low,
                                                int32_t high) {
  const std::optional<std::string> text = value(name);
  if (!text) return std::nullopt;
  const std::optional<int32_t> n = parse_whole_number(*text, low, high);
  if (!n) {
    throw CommandFailure(name + " takes a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + *text + "\"");
  }
  return n;
}

void CommandArguments::finish() const {
  for (size_t i = 0; i < words_.size(); ++i) {
    if (!taken_[i]) throw CommandFailure("unexpected argument \"" + words_[i] + "\"");
  }
}

std::string cp437_option(const std::string& name, const std::string& text, size_t most) {
  std::string problem;
  const std::optional<std::string> bytes = cp437_from_utf8(text, &problem);
  if (!bytes) throw CommandFailure(name + ": " + problem);
  // Counted after conversion: an é typed as two UTF-8 bytes is one byte here.
  if (bytes->size() > most) {
    throw CommandFailure(name + ": " + std::to_string(most) + " characters at most, not " +
                         std::to_string(bytes->size()));
  }
  return *bytes;
}

std::optional<int32_t> parse_whole_number(const std::string& text, int32_t low, int32_t high) {
  // Ten digits reach 9999999999 at most, which int64_t holds, so the range is checked before
  // narrowing. A sign is no digit: "-5" is refused even when low is negative.
  if (text.empty() || text.size() > 10) return std::nullopt;
  int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < low || n > high) return std::nullopt;
  return static_cast<int32_t>(n);
}
