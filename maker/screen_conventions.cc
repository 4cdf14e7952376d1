#include "maker/screen_conventions.h"

#include <cstring>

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

bool dos_base_name_ok(const std::string& name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool allowed = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                         (byte >= 'a' && byte <= 'z') || byte >= 128 ||
                         (byte != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr);
    if (!allowed) return false;
  }
  return true;
}
