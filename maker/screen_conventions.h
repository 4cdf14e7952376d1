#pragma once

#include <string>

// The screen conventions every screen of the maker follows.

// The 16 text colours by the use the maker puts them to.
enum MakerColour : int {
  kBlue = 1,           // frame of the command box
  kGreen = 2,          // headings of the entry screens
  kCyan = 3,           // title frame, menu brackets, labels
  kLightGrey = 7,      // default text, rulers, question text on review screens
  kLightBlue = 9,      // the "--> " entry marks
  kLightGreen = 10,    // questions put to the user
  kLightCyan = 11,     // brackets around choices, answer texts
  kLightRed = 12,      // choices, command letters, answer letters, values
  kLightMagenta = 13,  // error and notice messages
  kYellow = 14,        // highlighted words and numbers, menu items
  kWhite = 15,         // titles, the user's typing, labels
};

// The colour, then the text.
void put(int colour, const std::string& text);

// Puts a question with choices and reads a word entry: an empty line (unless
// the screen already has one), the question in light green, "[" in light
// cyan, the choices in light red, the closing "] : " in light cyan, then the
// entry typed in `typing`. The entry is returned as typed, blanks around it
// removed.
struct Choices {
  int typing = kWhite;
  const char* close = "] : ";
  bool empty_line_first = true;
};
std::string ask(const std::string& question, const std::string& choices, Choices how = {});

// A word entry and a line entry as the maker reads them: up to the end of
// the screen line, so that the checks of each screen see what was typed.
std::string read_word();
std::string read_line();

// A refused entry: an empty line, the bell, the message in light magenta.
void refuse(const std::string& message);
