/*
 * Draws the command list from the top down, one command_line call per command, then waits for a
 * key at the bottom of the screen.
 */
#include "door/help_screen.h"

#include <string>

#include "comms/door_call.h"
#include "comms/door_colours.h"
#include "comms/keys.h"
#include "comms/output.h"
#include "door/coloured_text.h"

namespace {

// Changes colour between the brackets and the key, and ends the line itself, so calls simply
// follow one another.
void command_line(const std::string& key, const std::string& description) {
  put_coloured(ansi::kLightBlue, std::string(11, ' ') + "[");
  put_coloured(ansi::kYellow, key);
  put_coloured(ansi::kLightBlue, "] ");
  put_ansi(ansi::kLightCyan);
  print_line(description, 0, 1);
}

}  // namespace

void ShowHelpScreen() {
  clear_screen();
  new_lines(7);
  const std::string title = "Z-T Door Command Menu";
  put_ansi(ansi::kWhite);
  // Centres the title in 79 columns: its 21 characters get (79 - 21) / 2 = 29 blanks in front.
  print_line(std::string((79 - title.size()) / 2, ' ') + title, 0, 1);
  new_lines(1);
  command_line("#", "Enter The Number Of The Quiz/Poll You Wish To Select.");
  command_line("Q", "Quit Back To " + door_call.BbsName);
  // The same test guards the command in RunCommand, so the key is listed just where it works.
  if (door_call.BbsType == "GAP") command_line("G", "Goodbye - Terminate Your Connection.");
  locate(23, 1);
  press_any_key();
}
