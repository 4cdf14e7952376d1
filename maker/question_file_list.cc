/*
 * Lists the question files' base names in columns inside a text window, and gives the whole screen
 * back on both ways out. The cursor row, not a counter, decides when a column is full.
 */
#include "maker/question_file_list.h"

#include <vector>

#include "local/console_text.h"
#include "local/question_files.h"
#include "maker/screen_conventions.h"
#include "platform/bios/bios_video.h"

namespace {

constexpr int kFirstRow = 5;
constexpr int kRowAfterColumn = 15;
constexpr int kColumns = 6;

}  // namespace

bool ShowQuestionFileList() {
  view_print(2, 23);
  cls();
  locate(3, 1);
  put(kYellow, "List Of Z-T Door Question Files On Disk:");
  print_line();
  print_line();

  const std::vector<NameSlot> names = sorted_question_files();
  if (names.empty()) {
    put(kLightMagenta, "No Question Files Found...");
    // The main menu comes straight after: the notice stays a moment.
    hold_message();
    view_print_whole();
    return false;
  }

  int column = 1;
  for (size_t i = 0; i < names.size(); ++i) {
    // Testing before a name is printed means exactly 60 names ask for no key; the 61st does.
    if (column > kColumns) {
      // The screen holds six columns: the rest follow on the same rows.
      locate(kRowAfterColumn + 1, 1);
      color(kLightMagenta);
      press_any_key();
      // Zero lines blanks the area. BIOS rows count from 0, so 4 to 22 are screen rows 5 to 23,
      // and the heading stays.
      bios_scroll_up(0, kGreyOnBlack, kFirstRow - 1, 0, 22, kScreenColumns - 1);
      column = 1;
      locate(kFirstRow, 1);
    }
    const std::string name = names[i].trimmed();
    // Columns start 13 apart: 1, 14, 27 and so on up to 66.
    locate(cursor_row(), 13 * column - 12);
    put(kLightGreen, name.substr(0, name.find('.')));
    print_line();
    if (cursor_row() == kRowAfterColumn) {
      ++column;
      locate(kFirstRow, 13 * column - 12);
    }
  }
  view_print_whole();
  return true;
}
