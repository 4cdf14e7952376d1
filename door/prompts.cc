/*
 * Supplies the prompts, the notice, the command input and the row colours that the menu code
 * combines. The prompt functions leave the cursor right after their text, with no new line, so
 * that a ReadCommand call can follow on the same row.
 */
#include "door/prompts.h"

#include "common/blanks.h"
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/keys.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "door/coloured_text.h"
#include "door/number_text.h"

void ShowNotice(const std::string& text) {
  new_lines(1);
  put_ansi("\x1b[0;1;35m");
  print_line(text, 0, 1);
}

std::string ReadCommand(int max_length) {
  serial_flush();
  // The buffer's size is how the limit reaches input_line; blanks left over from a shorter answer
  // go in the trim below.
  std::string buffer(static_cast<size_t>(max_length), ' ');
  input_line(buffer);
  return trim_trailing_blanks(buffer);
}

void ShowTimeLeft() {
  // Must come before the minutes are drawn, so that the value shown is the one that holds after
  // the check.
  check_time_left();
  put_coloured("\x1b[0;1;33m", "[");
  put_coloured("\x1b[0;1;31m", NumberText(door_call.MinutesLeft) + " mins");
  put_coloured("\x1b[0;1;33m", "] ");
}

void ShowCommandPrompt() {
  locate(23, 1);
  ShowTimeLeft();
  put_coloured("\x1b[0;1;32m", "Z-T Door");
  put_coloured("\x1b[0;1;33m", " Command [");
  put_coloured("\x1b[0;1;31m", "?");
  put_coloured("\x1b[0;1;33m", "] = Help : ");
}

void AskMore() {
  new_lines(1);
  put_coloured("\x1b[0;1;32m", "More? ");
  put_coloured("\x1b[0;1;33m", "[");
  put_coloured("\x1b[0;1;31m", "Y");
  put_coloured("\x1b[0;1;33m", "/");
  put_coloured("\x1b[0;1;31m", "N");
  put_coloured("\x1b[0;1;33m", "] [");
  put_coloured("\x1b[0;1;31m", "Enter");
  put_coloured("\x1b[0;1;33m", " = Yes : ");
}

void RowColour(int row, int column) {
  // Both tables are indexed by column - 1, which is not the drawing order: a menu row asks for
  // column 4 first and column 1 last.
  static const char* const kOdd[] = {"\x1b[0;34;47m", "\x1b[0;1;37;47m", "\x1b[0;1;36;47m",
                                     "\x1b[0;1;33;47m"};
  static const char* const kEven[] = {"\x1b[0;37;44m", "\x1b[0;1;37;44m", "\x1b[0;1;36;44m",
                                      "\x1b[0;1;33;44m"};
  // Keeps the index within the four entries; another column sends nothing and the colour before it
  // stays.
  if (column < 1 || column > 4) return;
  put_ansi((row % 2 != 0 ? kOdd : kEven)[column - 1]);
}
