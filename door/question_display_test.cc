/*
 * Draws questions on the test screen and compares whole rows of text. Results tests write a
 * TEST.RES file and set OwnResponse by hand, standing in for the scan that normally fills it.
 * Taking-mode tests need neither. The expected row numbers depend on the header's height, so a
 * line added to the header shifts all the rows below it.
 */
#include "door/question_display.h"

#include <gtest/gtest.h>

#include "door/door_screen_test_support.h"
#include "door/selection_test_support.h"

namespace {

using QuestionDisplay = DoorScreenTest;

// The text must not be longer than width, or the unsigned difference wraps and the string cannot
// be built.
std::string pad(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

TEST_F(QuestionDisplay, ResultsRowsShowSharesArrowAndAsteriskWithoutAnsi) {
  const QuestionRecord q =
      TestQuestion("Closest to the Sun?", {"Mercury", "Venus", "Earth", "Mars"}, 'A', 10);
  MenuRecord menu = TestSelection('Q', {q}, 'Y', 'Y');
  dir_.write("TEST.RES", ResponseBytes({TestResponse(1, "B"), TestResponse(7, "B"),
                                        TestResponse(2, "A"), TestResponse(3, "B")}));
  // The arrow needs both this record and the matching caller number; its letter B puts the arrow
  // on the Venus row.
  OwnResponse = TestResponse(7, "B");
  ShowQuestionHeader(menu, q, 1, true, 4);
  // This overload tallies TEST.RES itself: A was chosen once in 4 records, 25.0%, and B three
  // times, 75.0%.
  ShowQuestionBody(menu, q, 1, true);
  EXPECT_EQ(line(1), "Ques #1 Of 1  Name: Test Quiz  Type: Quiz  Responses: 4");
  EXPECT_EQ(line(2), "Point Value: 10   Arrow = YOUR answer.   Asterisk = CORRECT Answer.");
  EXPECT_EQ(line(3), std::string(79, '-'));
  EXPECT_EQ(line(4), "Closest to the Sun?");
  EXPECT_EQ(line(5), "");
  EXPECT_EQ(line(6), std::string(68, ' ') + "% Resp");
  // Mercury is the correct answer, and its asterisk fills the blank after "A>", so the text still
  // pads to 65.
  EXPECT_EQ(line(7), pad("A>*Mercury", 65) + "   " + " 25.0%");
  EXPECT_EQ(line(8), pad("B> Venus", 65) + " <-" + " 75.0%");
  EXPECT_EQ(line(9), pad("C> Earth", 65) + "   " + "    0%");
  EXPECT_EQ(line(10), pad("D> Mars", 65) + "   " + "    0%");
}

TEST_F(QuestionDisplay, LegendAndCorrectMarkFollowTheSelection) {
  const QuestionRecord q = TestQuestion("Pick one", {"Red", "Blue"}, 'B');
  // The only record chose A, so the Blue row below expects 0% whatever the selection's flags are.
  dir_.write("TEST.RES", ResponseBytes({TestResponse(3, "A")}));
  OwnResponse = TestResponse(3, "A");  // not the caller's: no arrow
  struct Case {
    char type, show_correct;
    bool ansi;
    const char* legend;
    const char* blue_row;
  } cases[] = {
      {'Q', 'Y', true, "Arrow = YOUR answer.   Flashing = CORRECT Answer.", "B> Blue"},
      {'Q', 'Y', false, "Arrow = YOUR answer.   Asterisk = CORRECT Answer.", "B>*Blue"},
      {'Q', ' ', false, "Arrow = YOUR answer.   Correct Answers Are Not Shown.", "B> Blue"},
      {'P', 'Y', false, "Arrow = YOUR answer.", "B> Blue"},
  };
  // The same question and file serve each case; only the type, the flag and the ANSI setting
  // change. A poll shows no correct answer even when flagged 'Y'.
  for (const Case& c : cases) {
    door_call.Ansi = c.ansi;
    MenuRecord menu = TestSelection(c.type, {q}, c.show_correct);
    ShowQuestionHeader(menu, q, 1, true, 1);
    ShowQuestionBody(menu, q, 1, true);
    EXPECT_EQ(line(2), c.legend) << c.type << c.show_correct << c.ansi;
    EXPECT_EQ(line(8), pad(c.blue_row, 65) + "   " + "    0%") << c.type << c.ansi;
    // Blinking marks the correct answer for an ANSI caller.
    const bool blinks = (pc_screen().at(7, 3).attr & 0x80) != 0;
    EXPECT_EQ(blinks, c.ansi && c.show_correct == 'Y') << c.type;
  }
}

TEST_F(QuestionDisplay, TakingModeDrawsFourteenAnswersInTwoColumns) {
  std::vector<std::string> answers;
  for (int i = 1; i <= 14; ++i) answers.push_back("Answer " + std::to_string(i));
  const QuestionRecord q = TestQuestion("Which one?", answers, 'A');
  MenuRecord menu = TestSelection('Q', {q}, 'Y');
  ShowQuestionHeader(menu, q, 1, false, 0);
  // With k at 0 and results_mode false, no response file is needed.
  ShowQuestionBody(menu, q, 0, false);
  EXPECT_EQ(line(1), "Question #1 Of 1  Name: Test Quiz  Type: Quiz");
  EXPECT_EQ(line(2), "");
  EXPECT_EQ(line(4), "Which one?");
  // Thirteen answers fill rows 6 to 18; the 14th starts again at row 6, column 40, which is why
  // the first is padded to 39.
  EXPECT_EQ(line(6), pad("A> Answer 1", 39) + "N> Answer 14");
  EXPECT_EQ(line(18), "M> Answer 13");
  EXPECT_FALSE(shows("%"));
}

TEST_F(QuestionDisplay, TakingModeSaysCorrectAnswersAreHiddenOnlyForAQuizFlaggedN) {
  const QuestionRecord q = TestQuestion("Pick one", {"Red", "Blue"}, 'B');
  const struct {
    char type, show_correct;
    std::string line3;
  } cases[] = {
      {'Q', 'N', "Correct Answers Are Not Shown."},
      {'Q', ' ', std::string(79, '-')},
      {'Q', 'Y', std::string(79, '-')},
      {'P', 'N', std::string(79, '-')},
  };
  for (const auto& c : cases) {
    MenuRecord menu = TestSelection(c.type, {q}, c.show_correct);
    ShowQuestionHeader(menu, q, 1, false, 0);
    EXPECT_EQ(line(3), c.line3) << c.type << c.show_correct;
  }
}

}  // namespace
