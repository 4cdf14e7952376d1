/*
 * Builds the title panel as thirteen strings of colour codes and CP437 block characters, or prints
 * two plain lines when the caller has no ANSI. The small helpers nest: box_line frames 26 columns
 * of text, field_with sets that box between two red sides, and the panel array stacks the results.
 */
#include "door/welcome_screen.h"

#include <string>

#include "comms/door_call.h"
#include "comms/output.h"

namespace {

constexpr char kUpperHalf = '\xDF';
constexpr char kLowerHalf = '\xDC';
constexpr char kBlock = '\xDB';
constexpr int kWidth = 60;
// 16 + 28 + 16 makes the 60 columns of kWidth; the 28 are the 26 inside the box and its two edges.
constexpr int kFieldSide = 16;  // red on each side of the framed box
const std::string kIndent(10, ' ');
const std::string kRed = "\x1b[0;31m";
const std::string kFrame = "\x1b[0;1;34m";

std::string bar(const char* colour, char piece) {
  return kIndent + colour + std::string(kWidth, piece);
}

// One line of the red field with the middle 28 columns given.
std::string field_with(const std::string& middle) {
  std::string side(kFieldSide, kBlock);
  // Red is set again after the middle because the box leaves its own colour behind.
  return kIndent + kRed + side + middle + kRed + side;
}

std::string box_line(char left, const std::string& inside, char right) {
  // The second kFrame also clears the blue background, so it ends before the right edge.
  return kFrame + left + inside + kFrame + right;
}

}  // namespace

void ShowWelcomeScreen() {
  clear_screen();
  if (door_call.Ansi) {
    new_lines(4);
    const std::string edge(26, '\xCD');
    const std::string inside = "\x1b[0;1;37;44m" + std::string(26, ' ');
    // The text is padded to 26 visible characters; any other length would push the right edge out
    // of line.
    const std::string title = "\x1b[0;1;37;44m Trivia Quiz & Poll Door  ";
    const std::string panel[] = {
        bar("\x1b[0;1;33m", kUpperHalf),
        bar("\x1b[0;1;36m", kLowerHalf),
        kIndent + kRed + std::string(kWidth, kBlock),
        field_with(box_line('\xC9', edge, '\xBB')),
        field_with(box_line('\xBA', inside, '\xBA')),
        field_with(box_line('\xBA', title, '\xBA')),
        field_with(box_line('\xBA', inside, '\xBA')),
        field_with(box_line('\xC8', edge, '\xBC')),
        kIndent + kRed + std::string(kWidth, kBlock),
        kIndent + kRed + std::string(kWidth, '\xB1'),
        bar("\x1b[0;1;36m", kUpperHalf),
        bar("\x1b[0;1;33m", kLowerHalf),
        kIndent + "\x1b[0;1;33m" + std::string(kWidth, '\xC4') + "\x1b[0m",
    };
    static_assert(sizeof(panel) / sizeof(panel[0]) == 13);
    // The last row ends with a colour reset, so later text does not inherit yellow.
    for (const std::string& line : panel) put_text(line + door_call.Crlf);
    return;
  }
  new_lines(8);
  print_line("                             Welcome To Z-T Door", 0, 1);
  print_line("                         Quizzes/Trivia/Surveys/Polls", 0, 1);
}
