/*
 * Colours prompts and messages through the console text calls and takes entries of up to 255
 * characters from the line editor.
 */
#include "maker/screen_conventions.h"

#include "local/console_text.h"
#include "local/line_editor.h"

namespace {

// Long enough for anything that fits on the screen line.
constexpr size_t kEntryChars = 255;

}  // namespace

void put(int colour, const std::string& text) {
  color(colour);
  print(text);
}

std::string ask(const std::string& question, const std::string& choices, Choices how) {
  if (how.empty_line_first) print_line();
  put(kLightGreen, question);
  put(kLightCyan, "[");
  put(kLightRed, choices);
  put(kLightCyan, how.close);
  // The colour set last is the one the typing shows in; by default, choices Y/N read "[Y/N] : "
  // before it.
  color(how.typing);
  return read_word();
}

std::string read_word() { return word_entry(kEntryChars); }

std::string read_line() { return line_entry(kEntryChars); }

void refuse(const std::string& message) {
  print_line();
  bell();
  color(kLightMagenta);
  print_line(message);
}
