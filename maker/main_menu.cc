/*
 * Draws the main menu and returns the command typed, in upper case. Everything is placed by fixed
 * rows and columns, so the widths of the frames and of the texts inside them must agree. The menu
 * is drawn once for each call, and only the prompt is repeated.
 */
#include "maker/main_menu.h"

#include "common/upper_case.h"
#include "local/console_text.h"
#include "local/line_editor.h"
#include "maker/screen_conventions.h"

namespace {

// Code page 437 box characters.
const std::string kTopLeft = "\xC9", kHorizontal = "\xCD", kTopRight = "\xBB", kVertical = "\xBA",
                  kBottomLeft = "\xC8", kBottomRight = "\xBC";

std::string bar(int width) {
  std::string text;
  for (int i = 0; i < width; ++i) text += kHorizontal;
  return text;
}

void menu_item(int row, const std::string& letter, const std::string& text,
               const std::string& closing) {
  locate(row, 25);
  put(kBlue, kVertical + " ");
  put(kCyan, "(");
  put(kLightRed, letter);
  put(kCyan, "> ");
  put(kYellow, text);
  put(kBlue, closing);
}

void draw_menu() {
  color(kLightGrey);
  cls();
  std::string title = "Z-T Maker v1.5";
  // 48 characters and a space on each side fill the 50 of the frame.
  title.resize(48, ' ');
  locate(1, 14);
  put(kCyan, kTopLeft + bar(50) + kTopRight);
  locate(2, 14);
  put(kCyan, kVertical + " ");
  put(kWhite, title);
  put(kCyan, " " + kVertical);
  locate(3, 14);
  put(kCyan, kBottomLeft + bar(50) + kBottomRight);

  locate(7, 25);
  put(kBlue, kTopLeft + bar(27) + kTopRight);
  // Text and closing spaces must total 22: with the space and "(E> " before them they fill the 27
  // columns of the frame. The shorter "Quit - Exit Program" therefore has three spaces.
  menu_item(8, "E", "Edit A Quiz/Poll    ", "  " + kVertical);
  menu_item(9, "M", "Make A New Quiz/Poll", "  " + kVertical);
  menu_item(10, "Q", "Quit - Exit Program", "   " + kVertical);
  locate(11, 25);
  put(kBlue, kBottomLeft + bar(27) + kBottomRight);
}

}  // namespace

std::string MainMenu() {
  draw_menu();
  for (;;) {
    // Going back to the same place keeps empty entries from moving the prompt down the screen.
    locate(15, 15);
    put(kLightGreen, "Z-T Maker ");
    put(kYellow, "Command : ");
    color(kWhite);
    const std::string command = word_entry(255);
    // Any word is returned, not just E, M or Q, so the caller must cope with others.
    if (!command.empty()) return upper_case(command);
  }
}
