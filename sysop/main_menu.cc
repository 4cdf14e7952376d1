/*
 * Draws the utility's main menu and runs the operation chosen from it until the answer is "Q".
 * RunSysop loops over MainMenuChoice, which clears and redraws the screen on each call, so an
 * operation simply returns to get back to the menu. Choices are compared as whole upper-case
 * strings, and one that matches nothing just draws the menu again.
 */
#include "sysop/main_menu.h"

#include "local/console_text.h"
#include "sysop/add_from_disk.h"
#include "sysop/add_from_keyboard.h"
#include "sysop/edit_menu_entry.h"
#include "sysop/field_input.h"
#include "sysop/menu_listing.h"
#include "sysop/prompts.h"
#include "sysop/remove_selection.h"

namespace {

// Box drawing characters of code page 437.
constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
constexpr char kAcross = '\xCD';
constexpr char kDown = '\xBA';

constexpr char kBanner[] = "Z-T Door - Quizzes And Polls For Your BBS";

void box_edge(char left, size_t inside, char right) {
  print_line(centred(std::string(1, left) + std::string(inside, kAcross) + std::string(1, right)));
}

void box_line(const std::string& text) {
  print_line(centred(std::string(1, kDown) + text + std::string(1, kDown)));
}

// The text must not be longer than `width`, because the subtraction is unsigned. The 41 characters
// of kBanner in 49 get (49 - 41) / 2 = 4 blanks in front and 4 behind; an odd blank goes behind.
std::string centred_in(const std::string& text, size_t width) {
  return left_aligned(std::string((width - text.size()) / 2, ' ') + text, width);
}

}  // namespace

std::string MainMenuChoice() {
  cls();
  box_edge(kTopLeft, 49, kTopRight);
  box_line(centred_in(kBanner, 49));
  box_edge(kBottomLeft, 49, kBottomRight);
  locate(7, 1);
  print_line(centred("Z-T Door - SysOp Utility Menu - v1.8"));
  box_edge(kTopLeft, 45, kTopRight);
  box_line(std::string(45, ' '));
  box_line(" [A]dd New Polls/Quizzes From Disk/Keyboard  ");
  box_line(" [D]elete A Poll/Quiz From Menu              ");
  box_line(" [E]dit/Change A Poll/Quiz On The Menu       ");
  box_line(" [S]how Menu Of Polls/Quizzes                ");
  box_line(" [Q]uit/Exit Program                         ");
  box_line(std::string(45, ' '));
  box_edge(kBottomLeft, 45, kBottomRight);
  // The prompt stands two rows under the box, and an empty answer puts the
  // cursor back there instead of drawing the menu again.
  const int prompt_row = cursor_row() + 2;
  for (;;) {
    locate(prompt_row, 17);
    std::string answer = field_input_upper("Z-T Door SysOp Utility : ");
    if (!answer.empty()) return answer;
  }
}

void AddNewSelection() {
  cls();
  // An answer other than D or K prints the heading and question again below the old ones, without
  // clearing. An empty answer goes back to the main menu.
  for (;;) {
    print_line("Add A New Selection To The Menu");
    print_line();
    std::string answer = field_input_upper("From Disk Or From Keyboard? [D/K] : ");
    if (answer.empty()) return;
    if (answer == "K") {
      AddFromKeyboard();
      return;
    }
    if (answer == "D") {
      AddFromDisk();
      return;
    }
  }
}

void RunSysop() {
  for (;;) {
    const std::string choice = MainMenuChoice();
    if (choice == "Q") break;
    if (choice == "A") {
      AddNewSelection();
    } else if (choice == "D") {
      RemoveSelection();
    } else if (choice == "E") {
      EditMenuEntry();
    } else if (choice == "S") {
      cls();
      ShowMenuListing();
      // The next MainMenuChoice clears the screen at once, so the end of the listing has to be
      // held here to be read.
      press_any_key();
    }
  }
  cls();
}
