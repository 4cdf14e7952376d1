/*
 * Lists the menu file page by page, with one coloured row per record. ShowMenuScreen sets the
 * shared MenuCount, which RunCommand later uses as the upper limit for a typed number, then reads
 * each record, scans its responses and passes both to show_row. ShowMenuHeader clears the screen
 * and is called again for every further page.
 */
#include "door/menu_screen.h"

#include <algorithm>
#include <string>

#include "common/menu_file.h"
#include "common/record_file.h"
#include "comms/door_colours.h"
#include "comms/output.h"
#include "door/coloured_text.h"
#include "door/door_state.h"
#include "door/number_text.h"
#include "door/prompts.h"
#include "door/response_scan.h"

namespace {

void show_row(int16_t h, const MenuRecord& record, const ResponseScan& scan) {
  put_coloured(ansi::kLightGrey, "    ");
  RowColour(h, 4);
  // Two columns: row 100 shows as "00".
  std::string number = "  " + NumberText(h);
  print_line(" " + number.substr(number.size() - 2) + " ", 0, 0);
  RowColour(h, 3);
  print_line(scan.Responded == 1 ? " * " : "   ", 0, 0);
  RowColour(h, 2);
  print_line(" " + record.MenuName.text() + "  ", 0, 0);
  RowColour(h, 1);
  print_line(std::string(record.is_quiz() ? "Quiz  " : "Poll  ") +
                 RightAligned(NumberText(record.NumberOfQuestions), 5) + "  " +
                 RightAligned(LongNumberText(scan.ResponseCount), 5) + "  " +
                 record.DateAdded.text() + " ",
             0, 0);
  new_lines(1);
}

}  // namespace

void ShowMenuHeader() {
  clear_screen();
  put_coloured(ansi::kWhite, std::string(23, ' ') + "Z-T Door");
  put_ansi(ansi::kYellow);
  print_line("  Menu of Quizzes & Polls", 0, 1);
  put_coloured(ansi::kWhite, std::string(20, ' ') + "*");
  put_ansi(ansi::kLightGreen);
  print_line(" Indicates Items You Have Responded To", 0, 1);
  put_ansi(ansi::kLightGrey);
  print_line(
      std::string(5, ' ') + " #     Name                            Type  Quest   Resp    Date", 0,
      1);
}

void ShowMenuScreen() {
  ShowMenuHeader();
  RecordFile<MenuRecord> menu = open_menu_for_reading();
  // Menu numbers are 16-bit; a menu file beyond that is damaged anyway.
  MenuCount = static_cast<int16_t>(std::min<int32_t>(menu.count(), 32767));
  if (MenuCount == 0) {
    ShowNotice("Menu File Is Empty... ");
    return;
  }
  for (int16_t h = 1; h <= MenuCount; ++h) {
    MenuRecord record = menu.read(h);
    ResponseScan scan = ScanResponses(record);
    // Asked before row 15 is drawn, so the first page holds 14 rows and the next one starts with
    // row 15.
    if (h % 15 == 0) {
      AskMore();
      // Any answer but N goes on, an empty one included. Stopping leaves MenuCount as it is, so
      // numbers not yet listed can still be chosen.
      if (ReadCommand(1) == "N") break;
      ShowMenuHeader();
    }
    show_row(h, record, scan);
    // The loop condition holds for every int16_t when MenuCount is 32767; without this the counter
    // would pass its range and the loop would not end.
    if (h == 32767) break;
  }
}
