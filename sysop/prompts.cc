/*
 * Holds the prompt, warning and text-fitting helpers that the utility's screens share. They keep
 * no state of their own; the ones that print work from the cursor, and clear_row moves it first.
 */
#include "sysop/prompts.h"

#include <string_view>

#include "local/console_text.h"
#include "sysop/field_input.h"

char ask_letter(const std::string& prompt, const std::string& letters) {
  for (;;) {
    std::string answer = field_input_upper(prompt);
    // The size test refuses an empty answer and whole words: "YES" is asked again.
    if (answer.size() == 1 && letters.find(answer[0]) != std::string::npos) return answer[0];
  }
}

bool answers_no(const std::string& answer) {
  // An empty answer is not a No, so Enter alone takes the default.
  return !answer.empty() && (answer[0] == 'N' || answer[0] == 'n');
}

void clear_row(int row) {
  // A constant: the menu listing blanks its prompt row with it after every
  // screenful and builds no text for that.
  constexpr std::string_view kBlankRow(
      "                                                                               ");
  // Stopping at 79 keeps the cursor on the same row, which ShowMenuListing relies on when it goes
  // back to column 1 of cursor_row().
  static_assert(kBlankRow.size() == 79);
  locate(row, 1);
  print(kBlankRow);
}

void warn(const std::string& message) {
  print_line();
  bell();
  print_line(message);
}

std::string signed_number_text(int value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

std::string right_aligned(const std::string& text, size_t width) {
  if (text.size() >= width) return text.substr(text.size() - width);
  return std::string(width - text.size(), ' ') + text;
}

std::string left_aligned(const std::string& text, size_t width) {
  // The cut comes first so that the subtraction below cannot go under zero.
  std::string cut = text.substr(0, width);
  return cut + std::string(width - cut.size(), ' ');
}
