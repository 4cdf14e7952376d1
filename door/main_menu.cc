#include "door/main_menu.h"

#include "common/basic_number.h"
#include "comms/door_call.h"
#include "comms/leave.h"
#include "door/door_state.h"
#include "door/help_screen.h"
#include "door/menu_screen.h"
#include "door/prompts.h"
#include "door/say_goodbye.h"
#include "door/selection_screen.h"

void RunCommand(const std::string& command) {
  if (command == "Q") leave_door();
  if (command == "G") {
    if (door_call.BbsType == "GAP") SayGoodbye();
    return;
  }
  if (command == "/" || command == "?") {
    ShowHelpScreen();
    return;
  }
  // A number, leading blanks skipped: "3X" is 3, "X3" nothing. The prompt
  // takes two characters, so the value is small.
  double number = leading_number(command);
  if (number >= 1 && number <= MenuCount) ShowSelectionScreen(to_int16(number));
}

void RunMainMenu() {
  ShowMenuScreen();
  ShowCommandPrompt();
  RunCommand(ReadCommand(2));
}
