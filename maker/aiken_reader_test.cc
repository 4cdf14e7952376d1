/*
 * Feeds ReadAiken texts held in memory and checks the questions and problems that a BankRead sink
 * kept from them. Well-formed quiz and poll texts come first, then a table of faulty texts with
 * the problems each must give, then the recovery after an unfinished question and the sink's stop.
 * Lines are counted from 1 over the whole text, blank ones included, so adding a line to a text
 * shifts the numbers expected after it.
 */
#include "maker/aiken_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maker/bank_test_support.h"

namespace {

TEST(ReadAiken, QuestionsAnswersKeysAndLines) {
  const BankRead read = read_aiken(
      "\xEF\xBB\xBF\n  First?  \r\nA) one\r\nB.  two \r\nanswer:b\r\n"
      "Second, right after?\nA. x\nb)y\nC.z\nANSWER: C\n\n\n",
      false);
  // ASSERT rather than EXPECT, because the indexing below would run past the vector if a question
  // were lacking.
  ASSERT_EQ(read.questions.size(), 2u);
  EXPECT_TRUE(read.problems.empty());
  const ImportedQuestion& first = read.questions[0];
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(first.question.utf8, "First?");
  EXPECT_EQ(first.question.line, 2);
  ASSERT_EQ(first.answers.size(), 2u);
  EXPECT_EQ(first.answers[1].utf8, "two");
  EXPECT_EQ(first.answers[1].line, 4);
  EXPECT_EQ(first.correct, 'B');
  EXPECT_EQ(first.correct_line, 5);
  const ImportedQuestion& second = read.questions[1];
  // The second question follows the first one's key with no blank line between, so the key alone
  // must have ended the first.
  EXPECT_EQ(second.line, 6);
  // No blank after the letter, as course systems write them too.
  ASSERT_EQ(second.answers.size(), 3u);
  EXPECT_EQ(second.answers[1].utf8, "y");
  EXPECT_EQ(second.answers[2].utf8, "z");
  EXPECT_EQ(second.correct, 'C');
}

TEST(ReadAiken, APollNeedsNoAnswerKey) {
  const BankRead read =
      read_aiken("Colour?\nA. Red\nB. Blue\n\nDay?\nA. Mon\nB. Fri\nANSWER: A\n", true);
  ASSERT_EQ(read.questions.size(), 2u);
  EXPECT_TRUE(read.problems.empty());
  // 0 stands for no correct letter.
  EXPECT_EQ(read.questions[0].correct, 0);
  EXPECT_EQ(read.questions[1].answers.size(), 2u);
  // The text does hold "ANSWER: A" here; in a poll it must leave no letter and no problem.
  EXPECT_EQ(read.questions[1].correct, 0);
}

// A problem as the table expects it; question is the number of the question it belongs to, or 0
// for a problem of no question.
struct Expected {
  int question;
  int line;
  std::string what;
};

// Every kind of problem, at its line, and the reading going on past it: the
// questions after a problem are read as if it were not there.
TEST(ReadAiken, EveryProblemAtItsLineAndTheRestRead) {
  // 3 + 70000 bytes, more than the 65536 that BankLines keeps of a line.
  const std::string cut_line = "A. " + std::string(70000, 'x');
  std::string many = "Q?\n";
  for (char c = 'A'; c <= 'Z'; ++c) many += std::string(1, c) + ". a\n";
  many += "A. again\nANSWER: A\n";
  // The questions column counts the faulty ones too, since they also reach the sink. A run of
  // stray or out-of-order answers gives one problem, not one for each line. A quoted line is cut
  // after 40 of its own bytes, before control bytes are written out: "C. " and the five bytes
  // after it make 8, which leaves 32 of the 60 y's. In the last case "Q3?" is question 2, because
  // the stray answer takes no number.
  const struct {
    const char* name;
    std::string text;
    bool poll;
    size_t questions;
    std::vector<Expected> problems;
  } cases[] = {
      {"no answer key",
       "Q?\nA. a\nB. b\n\nNext?\nA. a\nB. b\nANSWER: A\n",
       false,
       2,
       {{1, 1, "no \"ANSWER: X\" line after the answers"}}},
      {"no answer key at the end",
       "Q?\nA. a\nB. b",
       false,
       1,
       {{1, 1, "no \"ANSWER: X\" line after the answers"}}},
      {"two letters",
       "Q?\nA. a\nANSWER: AB\n",
       false,
       1,
       {{1, 3, "\"ANSWER:\" takes one letter, not \"AB\""}}},
      {"a letter skipped, one problem",
       "Q?\nA. a\nC. c\nD. d\nANSWER: A\n",
       false,
       1,
       {{1, 3, "expected answer \"B. text\" or \"ANSWER: X\", found \"C. c\""}}},
      {"answers not started",
       "A. stray\nB. stray\n\nQ?\nA. a\nB. b\nANSWER: A\n",
       false,
       1,
       {{0, 1, "answer line \"A. stray\", but no question was started"}}},
      {"answers after the key",
       "Q?\nA. a\nB. b\nANSWER: A\nB. c\nC. d\n",
       false,
       1,
       {{0, 5, "answer line \"B. c\", but no question was started"}}},
      {"answer key with no question",
       "Q?\nA. a\nB. b\nANSWER: A\nANSWER: B\n\nANSWER: C\n",
       false,
       1,
       {{0, 5, "an \"ANSWER:\" line with no question before it"},
        {0, 7, "an \"ANSWER:\" line with no question before it"}}},
      {"not finished before the next",
       "Q1?\nA. a\nB. b\nQ2?\nA. c\nB. d\nANSWER: B\n",
       false,
       2,
       {{1, 4, "not finished (no \"ANSWER: X\" line) before the next question begins here"}}},
      {"a poll not finished before the next",
       "Q1?\nA. a\nB. b\nQ2?\nA. c\nB. d\n",
       true,
       2,
       {{1, 4, "not finished (no blank line) before the next question begins here"}}},
      {"more than 26 answers", many, false, 1, {{1, 28, "more than 26 answers"}}},
      {"a line too long to hold",
       "Q?\n" + cut_line + "\nB. b\nANSWER: A\n",
       false,
       1,
       {{1, 2, "a line of more than 65536 bytes"}}},
      {"control bytes quoted, a long line cut",
       "Q?\nA. a\nC. \x1B[2J\x9B" + std::string(60, 'y') + "\nANSWER: A\n",
       false,
       1,
       {{1, 3,
         "expected answer \"B. text\" or \"ANSWER: X\", found \"C. \\x1B[2J\\x9B" +
             std::string(40 - 8, 'y') + "...\""}}},
      {"every problem in the file's order",
       "Q1?\nA. a\n\nA. stray\n\nQ3?\nA. x\nC. y\nANSWER: A\nANSWER: A\n",
       false,
       2,
       {{1, 1, "no \"ANSWER: X\" line after the answers"},
        {0, 4, "answer line \"A. stray\", but no question was started"},
        {2, 8, "expected answer \"B. text\" or \"ANSWER: X\", found \"C. y\""},
        {0, 10, "an \"ANSWER:\" line with no question before it"}}},
  };
  for (const auto& c : cases) {
    const BankRead read = read_aiken(c.text, c.poll);
    EXPECT_EQ(read.questions.size(), c.questions) << c.name;
    // Ends the whole test at the first case with a wrong count, as the loop below indexes both
    // lists; later cases then do not run.
    ASSERT_EQ(read.problems.size(), c.problems.size()) << c.name;
    for (size_t i = 0; i < c.problems.size(); ++i) {
      EXPECT_EQ(read.problems[i].what, c.problems[i].what) << c.name;
      EXPECT_EQ(read.problems[i].question, c.problems[i].question) << c.name;
      EXPECT_EQ(read.problems[i].line, c.problems[i].line) << c.name;
    }
  }
}

// The line that ends Q1 is also Q2's question line, so it must not be lost, and Q1's problem must
// not be put down to Q2.
TEST(ReadAiken, AQuestionStartsWhereAnUnfinishedOneEnds) {
  const BankRead read = read_aiken("Q1?\nA. a\nB. b\nQ2?\nA. c\nB. d\nANSWER: B\n", false);
  ASSERT_EQ(read.questions.size(), 2u);
  EXPECT_EQ(read.questions[1].question.utf8, "Q2?");
  EXPECT_EQ(read.questions[1].line, 4);
  EXPECT_TRUE(read.questions[1].problems.empty());
  EXPECT_EQ(read.questions[1].correct, 'B');
}

TEST(ReadAiken, TheSinkStopsTheReading) {
  BankRead read;
  // The sink is set up by hand since read_aiken makes its own with no limit. With 1 here,
  // question() returns false on the first question (1 < 1), and Q2 must not arrive.
  read.stop_after = 1;
  BankInput input =
      BankInput::of_text("Q1?\nA. a\nB. b\nANSWER: A\n\nQ2?\nA. a\nB. b\nANSWER: B\n");
  ReadAiken(input, false, read);
  EXPECT_EQ(read.questions.size(), 1u);
}

}  // namespace
