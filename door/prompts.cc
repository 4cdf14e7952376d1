#include "door/prompts.h"

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/door_colours.h"
#include "comms/keys.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "door/coloured_text.h"
#include "door/number_text.h"

void ShowNotice(const std::string& text) {
  new_lines(1);
  put_ansi(ansi::kLightMagenta);
  print_line(text, 0, 1);
}

std::string ReadCommand(int max_length) {
  serial_flush();
  std::string buffer(static_cast<size_t>(max_length), ' ');
  input_line(buffer);  // upper-cased and trimmed on the way
  return buffer;
}

void ShowTimeLeft() {
  check_time_left();
  put_prompt_keys({"[", NumberText(door_call.MinutesLeft) + " mins", "] "});
}

void ShowCommandPrompt() {
  locate(23, 1);
  ShowTimeLeft();
  put_coloured(ansi::kLightGreen, "Z-T Door");
  put_prompt_keys({" Command [", "?", "] = Help : "});
}

void AskMore() {
  new_lines(1);
  put_coloured(ansi::kLightGreen, "More? ");
  put_prompt_keys({"[", "Y", "/", "N", "] [", "Enter", " = Yes : "});
}

void RowColour(int row, int column) {
  static const char* const kOdd[] = {ansi::kBlueOnLightGrey, ansi::kWhiteOnLightGrey,
                                     ansi::kLightCyanOnLightGrey, ansi::kYellowOnLightGrey};
  static const char* const kEven[] = {ansi::kLightGreyOnBlue, ansi::kWhiteOnBlue,
                                      ansi::kLightCyanOnBlue, ansi::kYellowOnBlue};
  if (column < 1 || column > 4) return;
  put_ansi((row % 2 != 0 ? kOdd : kEven)[column - 1]);
}
