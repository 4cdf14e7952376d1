#include "local/line_editor.h"

#include "common/blanks.h"
#include "local/console_text.h"
#include "platform/bios/bios_video.h"
#include "platform/dos/dos_console.h"

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kDelete = 127;

void echo(uint8_t ch) {
  const BiosCursor at = bios_get_cursor();
  if (at.column < kScreenColumns - 1) {
    dos_console_out(ch);
    return;
  }
  // The last column: console output would wrap to the next row, and Enter
  // then end one row too low; the cursor rests just past the end instead.
  bios_write_char_attr(ch, dos_console_attribute(), 1);
  // Column 80, counted from 0, marks a full row: line_entry takes no more characters there, and
  // erase_last steps back to 79 to blank the last one.
  bios_set_cursor(at.row, kScreenColumns);
}

void erase_last() {
  const BiosCursor at = bios_get_cursor();
  if (at.column == 0) return;
  bios_set_cursor(at.row, at.column - 1);
  bios_write_char_attr(' ', dos_console_attribute(), 1);
}

}  // namespace

std::string line_entry(size_t max_chars) {
  std::string text;
  for (;;) {
    const int key = read_key();
    if (key == kEnter) {
      print("\r\n");
      return text;
    }
    if (key == kBackspace || key == kDelete) {
      // With nothing typed, the character before the cursor belongs to the prompt and must stay.
      if (!text.empty()) {
        text.pop_back();
        erase_last();
      }
      continue;
    }
    // Keys without a character have codes from 256 up, so they are dropped here with the remaining
    // control codes.
    if (key < 32 || key > 255) continue;
    if (text.size() >= max_chars || bios_get_cursor().column >= kScreenColumns) continue;
    echo(static_cast<uint8_t>(key));
    text += static_cast<char>(key);
  }
}

std::string word_entry(size_t max_chars) { return trim_blanks(line_entry(max_chars)); }
