#include "sysop/field_input.h"

#include "common/blanks.h"
#include "common/upper_case.h"
#include "local/console_text.h"
#include "local/line_editor.h"

namespace {

// BASIC's input buffer holds 255 characters.
constexpr size_t kLineMax = 255;

// A quote left open covers the rest of the line, so "a,b passes, while "x",y is refused.
bool comma_outside_quotes(const std::string& line) {
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) return true;
  }
  return false;
}

}  // namespace

std::string field_input(const std::string& prompt) {
  for (;;) {
    print(prompt);
    std::string line = line_entry(kLineMax);
    if (!comma_outside_quotes(line)) return trim_blanks(line);
    print_line("Redo from start");
  }
}

std::string field_input_upper(const std::string& prompt) { return upper_case(field_input(prompt)); }

std::string line_input(const std::string& prompt) {
  print(prompt);
  return line_entry(kLineMax);
}
