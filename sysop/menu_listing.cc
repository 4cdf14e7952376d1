#include "sysop/menu_listing.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "local/console_text.h"
#include "sysop/prompts.h"
#include "sysop/sysop_state.h"

namespace {

// The row where a pause's empty line falls; the prompt goes on the last row.
constexpr int kPauseRow = 24;
// Lines that fit above a pause's empty line and prompt once the screen scrolls.
constexpr int kScreenRowsAfterPause = 23;

// The field's bytes as they lie in the record, all of them.
template <size_t N>
void append_field(std::string& line, const FixedField<N>& field) {
  const size_t at = line.size();
  line.resize(at + N);
  field.store(&line[at]);
}

// The number right-aligned in `width` places; of a longer number only its
// last `width` digits unless `whole`.
void append_number(std::string& line, int value, size_t width, bool whole = false) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  size_t length = static_cast<size_t>(end - digits);
  const char* first = digits;
  if (length > width && !whole) {
    first += length - width;
    length = width;
  }
  if (length < width) line.append(width - length, ' ');
  line.append(first, length);
}

}  // namespace

std::string MenuListingLine(int32_t number, const MenuRecord& record) {
  const bool quiz = record.is_quiz();
  std::string line;
  line.reserve(80);
  // Two places as the heading has them; a number of three digits or more
  // shows whole, moving the rest of its line along, rather than losing digits.
  append_number(line, number, 2, true);
  line += ' ';
  append_field(line, record.MenuName);
  line += quiz ? " Quiz " : " Poll ";
  append_number(line, record.NumberOfQuestions, 2);
  line += ' ';
  if (!quiz) {
    line += " n/a n/a  n/a ";
  } else {
    line += flag_on(record.ShowCorrectAnswers) ? " Yes " : "  No ";
    line += flag_on(record.PointValues) ? "Yes " : " No ";
    if (flag_on(record.Timed)) {
      append_number(line, record.SecondsPerQuestion, 4);
      line += ' ';
    } else {
      line += "  No ";
    }
  }
  append_field(line, record.DateAdded);
  line += ' ';
  line += right_aligned(record.DiskName.trimmed(), 8);
  return line;
}

void ShowMenuListing() {
  print_line(centred("Z-T Door -  Menu Of Polls & Quizzes"));
  // The whole file in one read: a long menu costs one open, not one a record.
  const std::vector<MenuRecord> menu = read_whole_menu();
  MenuCount = static_cast<int32_t>(menu.size());
  if (MenuCount == 0) {
    print_line();
    print_line("Menu File Is Empty... ");
    return;
  }
  print_line();
  print_line("No           Menu Name            Type #? Show Pts Time   Date   Filename");
  print_line("-- ------------------------------ ---- -- ---- --- ---- -------- --------");
  // A screenful at a time: the rows down to the one above the pause's empty
  // line and prompt, then, after a key, 23 more lines each time (the prompt's
  // row is written over, and nothing unseen scrolls off the top).
  int room = std::max(1, kPauseRow - cursor_row());
  for (int32_t i = 1; i <= MenuCount; ++i) {
    if (room == 0) {
      press_any_key();
      locate(cursor_row(), 1);
      print(std::string(79, ' '));
      locate(cursor_row(), 1);
      room = kScreenRowsAfterPause;
    }
    CurrentMenu = menu[static_cast<size_t>(i) - 1];
    std::string line = MenuListingLine(i, CurrentMenu);
    line += "\r\n";
    print(line);
    --room;
  }
}
