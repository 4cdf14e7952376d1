#include "sysop/menu_listing.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "local/console_text.h"
#include "sysop/prompts.h"
#include "sysop/sysop_state.h"

namespace {

// The row where a pause's empty line falls; the prompt goes on the last row.
constexpr int kPauseRow = 24;
// Lines that fit above a pause's empty line and prompt once the screen scrolls.
constexpr int kScreenRowsAfterPause = 23;

// The listing's line is put together in a buffer on the stack and handed
// over whole: 500 lines of a long menu through small appends to a string
// cost as much as drawing them. Room for the longest line (a menu number
// of ten digits) and its CR LF.
constexpr size_t kLineRoom = 128;

// The field's bytes as they lie in the record, all of them.
template <size_t N>
char* put_field(char* at, const FixedField<N>& field) {
  field.store(at);
  return at + N;
}

// A text of the line's own, its length known here.
template <size_t N>
char* put_text(char* at, const char (&text)[N]) {
  std::memcpy(at, text, N - 1);
  return at + N - 1;
}

// The number right-aligned in `width` places; of a longer number only its
// last `width` digits unless `whole`. Digits are written where they go, last
// first: a copy of a few digits from a buffer just written cost a library
// call and a stalled read of the bytes just stored, twice a line.
char* put_number(char* at, int value, size_t width, bool whole = false) {
  if (value >= 0 && value < 100000 && width <= 5) {
    auto v = static_cast<unsigned>(value);
    const size_t length = v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : v < 10000 ? 4 : 5;
    if (length <= width || whole) {
      // At most five places here (width is 2 or 4): blanks in all five, then
      // the digits over their last ones; the line's room takes the rest.
      const size_t places = std::max(length, width);
      std::memset(at, ' ', 5);
      char* digit = at + places;
      do {
        const unsigned next = v / 10;
        *--digit = static_cast<char>('0' + (v - next * 10));
        v = next;
      } while (v > 0);
      return at + places;
    }
  }
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  size_t length = static_cast<size_t>(end - digits);
  const char* first = digits;
  if (length > width && !whole) {
    first += length - width;
    length = width;
  }
  for (; length < width; --width) *at++ = ' ';
  for (size_t i = 0; i < length; ++i) *at++ = first[i];
  return at;
}

// The field right-aligned in its own width: its trailing blanks go in front.
template <size_t N>
char* put_right_aligned(char* at, const FixedField<N>& field) {
  char bytes[N];
  field.store(bytes);
  size_t length = N;
  while (length > 0 && bytes[length - 1] == ' ') --length;
  std::memset(at, ' ', N);
  for (size_t i = 0; i < length; ++i) at[N - length + i] = bytes[i];
  return at + N;
}

// The listing's line for selection `number` at `line` (kLineRoom long);
// returns its length.
size_t format_listing_line(char* line, int32_t number, const MenuRecord& record) {
  const bool quiz = record.is_quiz();
  char* at = line;
  // Two places as the heading has them; a number of three digits or more
  // shows whole, moving the rest of its line along, rather than losing digits.
  at = put_number(at, number, 2, true);
  *at++ = ' ';
  at = put_field(at, record.MenuName);
  at = put_text(at, quiz ? " Quiz " : " Poll ");
  at = put_number(at, record.NumberOfQuestions, 2);
  *at++ = ' ';
  if (!quiz) {
    at = put_text(at, " n/a n/a  n/a ");
  } else {
    at = put_text(at, flag_on(record.ShowCorrectAnswers) ? " Yes " : "  No ");
    at = put_text(at, flag_on(record.PointValues) ? "Yes " : " No ");
    if (flag_on(record.Timed)) {
      at = put_number(at, record.SecondsPerQuestion, 4);
      *at++ = ' ';
    } else {
      at = put_text(at, "  No ");
    }
  }
  at = put_field(at, record.DateAdded);
  *at++ = ' ';
  at = put_right_aligned(at, record.DiskName);
  return static_cast<size_t>(at - line);
}

}  // namespace

std::string MenuListingLine(int32_t number, const MenuRecord& record) {
  char line[kLineRoom];
  return std::string(line, format_listing_line(line, number, record));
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
  // line and prompt, then, after a key, 23 more lines each time. The prompt
  // goes, and the next line is written on the pause's empty line, so that
  // the list reads on without a gap; nothing unseen scrolls off the top.
  int room = std::max(1, kPauseRow - cursor_row());
  for (int32_t i = 1; i <= MenuCount; ++i) {
    if (room == 0) {
      press_any_key();
      const int prompt_row = cursor_row();
      clear_row(prompt_row);
      locate(prompt_row - 1, 1);
      room = kScreenRowsAfterPause;
    }
    const MenuRecord& record = menu[static_cast<size_t>(i) - 1];
    char line[kLineRoom];
    size_t length = format_listing_line(line, i, record);
    line[length++] = '\r';
    line[length++] = '\n';
    print(std::string_view(line, length));
    --room;
  }
  // The last record listed, as the tool's other screens take it up.
  CurrentMenu = menu.back();
}
