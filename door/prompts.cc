#include "door/prompts.h"

#include "comms/door_call.h"
#include "comms/keys.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "comms/door_clock.h"
#include "door/number_text.h"

namespace {

void say(const std::string& text) { print_line(text, 0, 0); }

}  // namespace

void ShowNotice(const std::string& text) {
  new_lines(1);
  put_ansi("\x1b[0;1;35m");
  print_line(text, 0, 1);
}

std::string ReadCommand(int max_length) {
  serial_flush();
  std::string buffer(static_cast<size_t>(max_length), ' ');
  input_line(buffer);
  size_t end = buffer.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : buffer.substr(0, end + 1);
}

void ShowTimeLeft() {
  check_time_left();
  put_ansi("\x1b[0;1;33m");
  say("[");
  put_ansi("\x1b[0;1;31m");
  say(NumberText(door_call.MinutesLeft) + " mins");
  put_ansi("\x1b[0;1;33m");
  say("] ");
}

void ShowCommandPrompt() {
  locate(23, 1);
  ShowTimeLeft();
  put_ansi("\x1b[0;1;32m");
  say("Z-T Door");
  put_ansi("\x1b[0;1;33m");
  say(" Command [");
  put_ansi("\x1b[0;1;31m");
  say("?");
  put_ansi("\x1b[0;1;33m");
  say("] = Help : ");
}

void AskMore() {
  new_lines(1);
  put_ansi("\x1b[0;1;32m");
  say("More? ");
  put_ansi("\x1b[0;1;33m");
  say("[");
  put_ansi("\x1b[0;1;31m");
  say("Y");
  put_ansi("\x1b[0;1;33m");
  say("/");
  put_ansi("\x1b[0;1;31m");
  say("N");
  put_ansi("\x1b[0;1;33m");
  say("] [");
  put_ansi("\x1b[0;1;31m");
  say("Enter");
  put_ansi("\x1b[0;1;33m");
  say(" = Yes : ");
}

void RowColour(int row, int column) {
  static const char* const kOdd[] = {"\x1b[0;34;47m", "\x1b[0;1;37;47m", "\x1b[0;1;36;47m",
                                     "\x1b[0;1;33;47m"};
  static const char* const kEven[] = {"\x1b[0;37;44m", "\x1b[0;1;37;44m", "\x1b[0;1;36;44m",
                                      "\x1b[0;1;33;44m"};
  if (column < 1 || column > 4) return;
  put_ansi((row % 2 != 0 ? kOdd : kEven)[column - 1]);
}
