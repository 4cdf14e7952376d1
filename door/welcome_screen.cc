/*
 * Builds the door's opening screen as a list of equally wide rows and sends them in order, or
 * falls back to two plain text lines when the call has no ANSI.
 */
#include "door/welcome_screen.h"

#include <string>

#include "comms/door_call.h"
#include "comms/door_colours.h"
#include "comms/output.h"

namespace {

constexpr char kUpperHalf = '\xDF';
constexpr char kLowerHalf = '\xDC';
constexpr char kBlock = '\xDB';
constexpr int kWidth = 60;
// 16 + 28 + 16 = 60, so a framed row is exactly kWidth columns; change one and the others must
// follow.
constexpr int kFieldSide = 16;  // red on each side of the framed box
const std::string kIndent(10, ' ');
const std::string kFrame = ansi::kLightBlue;

std::string bar(const char* colour, char piece) {
  return kIndent + colour + std::string(kWidth, piece);
}

// One line of the red field with the middle 28 columns given.
std::string field_with(const std::string& middle) {
  std::string side(kFieldSide, kBlock);
  // Red is sent again because the middle leaves the frame's colour active.
  return kIndent + ansi::kRed + side + middle + ansi::kRed + side;
}

std::string box_line(char left, const std::string& inside, char right) {
  // The inside may switch colour, so the frame colour is repeated before the right edge.
  return kFrame + left + inside + kFrame + right;
}

}  // namespace

void ShowWelcomeScreen() {
  clear_screen();
  if (door_call.Ansi) {
    new_lines(4);
    // 26 columns plus two corners give the 28 that field_with expects; the title is padded to 26
    // too.
    const std::string edge(26, '\xCD');
    const std::string inside = ansi::kWhiteOnBlue + std::string(26, ' ');
    const std::string title = std::string(ansi::kWhiteOnBlue) + " Trivia Quiz & Poll Door  ";
    const std::string panel[] = {
        bar(ansi::kYellow, kUpperHalf),
        bar(ansi::kLightCyan, kLowerHalf),
        kIndent + ansi::kRed + std::string(kWidth, kBlock),
        field_with(box_line('\xC9', edge, '\xBB')),
        field_with(box_line('\xBA', inside, '\xBA')),
        field_with(box_line('\xBA', title, '\xBA')),
        field_with(box_line('\xBA', inside, '\xBA')),
        field_with(box_line('\xC8', edge, '\xBC')),
        kIndent + ansi::kRed + std::string(kWidth, kBlock),
        kIndent + ansi::kRed + std::string(kWidth, '\xB1'),
        bar(ansi::kLightCyan, kUpperHalf),
        bar(ansi::kYellow, kLowerHalf),
        kIndent + ansi::kYellow + std::string(kWidth, '\xC4') + ansi::kReset,
    };
    // Checks the number of rows only, not their widths.
    static_assert(sizeof(panel) / sizeof(panel[0]) == 13);
    // Only the last row carries a reset, so the order matters.
    for (const std::string& line : panel) put_text(line + door_call.Crlf);
    return;
  }
  new_lines(8);
  print_line("                             Welcome To Z-T Door", 0, 1);
  print_line("                         Quizzes/Trivia/Surveys/Polls", 0, 1);
}
