/*
 * Tests the dialogue for a new question by typing a whole entry ahead and checking either the
 * stored CurrentQuestion or the screen. Where a test expects KeysRanOut, the keys stop short on
 * purpose, so that the prompt or review being examined is still displayed.
 */
#include "sysop/new_question.h"

#include <gtest/gtest.h>

#include "sysop/sysop_state.h"
#include "sysop/sysop_test_support.h"

namespace {

class NewQuestionTest : public SysopTest {
 protected:
  void SetUp() override {
    SysopTest::SetUp();
    // The headings take their "of 5" from this record, and the point value is asked according to
    // its flag.
    CurrentMenu = menu("Quiz", "QUIZ", 'Q', 5);
  }
};

TEST_F(NewQuestionTest, LinesAndAnswersOverTheirWidthAreAskedAgain) {
  const std::string l70(70, 'x');
  const std::string a60(60, 'y');
  // The 71 character line is refused and the one of 70 kept. The third line ends the question
  // without an empty Enter, so "First" is already answer A. The answer of 61 characters is refused
  // too, and the empty line after it ends the answers.
  type(std::string(71, 'w') + "\n" + l70 + "\nTwo\nThree\n" + "First\n" + a60 + "\n" +
       std::string(61, 'z') + "\n\nb\ny\n");
  ASSERT_TRUE(NewQuestionEntry(1, 'Q'));
  EXPECT_EQ(keys_left(), 0u);
  // Every question line is stored with a carriage return behind it, the last one included; the
  // answers are joined in the same way, each with its letter.
  EXPECT_EQ(CurrentQuestion.QuestionText.trimmed(), l70 + "\rTwo\rThree\r");
  EXPECT_EQ(CurrentQuestion.AnswerCount, 2);
  EXPECT_EQ(CurrentQuestion.Answers.trimmed(), "A> First\rB> " + a60 + "\r");
  EXPECT_EQ(CurrentQuestion.CorrectAnswer, 'B');
  EXPECT_EQ(CurrentQuestion.PointValue, 0);
}

TEST_F(NewQuestionTest, NoLineOrOneAnswerStartsThatPartAgain) {
  type("\n");
  EXPECT_THROW(NewQuestionEntry(2, 'Q'), KeysRanOut);
  EXPECT_EQ(times_shown("Question #2 of 5"), 2);
  // Each heading on one line of the screen, as far from its edge as fits.
  EXPECT_EQ(
      times_shown("\n         Enter 1-3 Question Lines - 70 Char Per Line - [Enter] Alone Ends "
                  "Input.\n   [---"),
      2);
  // A single answer rings the bell once and starts the answers again at A, but the question line
  // already typed is kept and not asked for again.
  type("Q?\n\nOnly\n\n");
  const uint64_t rung = bells();
  EXPECT_THROW(NewQuestionEntry(2, 'Q'), KeysRanOut);
  EXPECT_TRUE(
      shows("Answer B -->\n\nMust Have AT LEAST 2 Possible Answers...\n"
            "  Enter Up To 26 Possible Answers - 60 Char Per Line - [Enter] Alone Ends Input.\n"
            "            [---"))
      << screen();
  EXPECT_EQ(bells(), rung + 1);
  EXPECT_EQ(line(pc_screen().cursor_row() + 1), "Answer A -->");
}

TEST_F(NewQuestionTest, CorrectLetterMustNameAnAnswerAndOnlyItsFirstIsStored) {
  // With three answers "d" is out of range, and the empty line and "1" are no letters, so all are
  // asked again. "bc" is accepted for its B: the review shows it whole, and the record keeps one
  // letter.
  type("Q?\n\nOne\nTwo\nThree\n\nd\n\n1\nbc\n");
  EXPECT_THROW(NewQuestionEntry(1, 'Q'), KeysRanOut);
  EXPECT_EQ(times_shown("Which Is The CORRECT Answer? :"), 0);  // the review is up
  EXPECT_TRUE(shows("Correct Answer : BC\n")) << screen();
  type("Q?\n\nOne\nTwo\nThree\n\nd\n\n1\nbc\ny\n");
  ASSERT_TRUE(NewQuestionEntry(1, 'Q'));
  EXPECT_EQ(CurrentQuestion.CorrectAnswer, 'B');
}

TEST_F(NewQuestionTest, PointValuesAreRoundedAndKeptFromOneToAHundred) {
  CurrentMenu.PointValues = 'Y';
  // The entries 0, 101 and nothing are refused in turn, and 100.4 is rounded to 100 before it is
  // checked.
  type("Q?\n\nOne\nTwo\n\na\n0\n101\n\n100.4\n");
  EXPECT_THROW(NewQuestionEntry(1, 'Q'), KeysRanOut);
  EXPECT_TRUE(shows("Correct Answer : A\nPoint Value :  100\n")) << screen();
  type("y\n");
  CurrentQuestion = QuestionRecord{};
  type("Q?\n\nOne\nTwo\n\na\n0\n101\n\n100.4\ny\n");
  ASSERT_TRUE(NewQuestionEntry(1, 'Q'));
  EXPECT_EQ(CurrentQuestion.PointValue, 100);
}

TEST_F(NewQuestionTest, SixteenAnswersStandInTwoColumns) {
  std::string keys = "Q?\n\n";
  for (int i = 1; i <= 16; ++i) keys += "Ans" + std::to_string(i) + "\n";
  type(keys + "\n");
  EXPECT_THROW(NewQuestionEntry(1, 'Q'), KeysRanOut);
  EXPECT_EQ(line(1), "Answers To Question #1:");
  // The left column holds 13 answers, A to M on rows 3 to 15, so N, O and P stand beside A, B and
  // C. The second column begins 28 places after the first.
  EXPECT_EQ(line(3), std::string(10, ' ') + "A> Ans1" + std::string(21, ' ') + "N> Ans14");
  EXPECT_EQ(line(5), std::string(10, ' ') + "C> Ans3" + std::string(21, ' ') + "P> Ans16");
  EXPECT_EQ(line(6), std::string(10, ' ') + "D> Ans4");
  EXPECT_EQ(line(15), std::string(10, ' ') + "M> Ans13");
  EXPECT_EQ(line(17), "Which Is The CORRECT Answer? :");
}

TEST_F(NewQuestionTest, PollIsAskedNoLetterAndReviewsItsAnswers) {
  type("Which?\n\nRed\nBlue\n\n");
  EXPECT_THROW(NewQuestionEntry(3, 'P'), KeysRanOut);
  // The review starts on a cleared screen: 8 lines of text and 17 empty ones make up the 25 rows,
  // with no correct answer or points shown for a poll.
  EXPECT_EQ(screen(), "\nQuestion #3 Of 5\n\nWhich?\n" + std::string(10, ' ') + "A> Red\n" +
                          std::string(10, ' ') +
                          "B> Blue\n\nSave This Question? [Y/N] [R] = Re-enter :\n" +
                          std::string(17, '\n'));
  type("y\n");
  CurrentQuestion = QuestionRecord{};
  type("Which?\n\nRed\nBlue\n\ny\n");
  ASSERT_TRUE(NewQuestionEntry(3, 'P'));
  EXPECT_EQ(CurrentQuestion.CorrectAnswer, '*');
  EXPECT_EQ(CurrentQuestion.PointValue, 0);
}

TEST_F(NewQuestionTest, ReEnterDiscardsTheQuestionAndNoStoresNothing) {
  type("First?\n\nA1\nA2\n\na\nr\nSecond?\n\nB1\nB2\n\nb\ny\n");
  ASSERT_TRUE(NewQuestionEntry(1, 'Q'));
  EXPECT_EQ(CurrentQuestion.QuestionText.trimmed(), "Second?\r");
  EXPECT_EQ(CurrentQuestion.CorrectAnswer, 'B');
  // The copy shows that answering N leaves the question saved before it untouched.
  const QuestionRecord kept = CurrentQuestion;
  type("Third?\n\nC1\nC2\n\na\nn\n");
  EXPECT_FALSE(NewQuestionEntry(2, 'Q'));
  EXPECT_EQ(CurrentQuestion, kept);
}

}  // namespace
