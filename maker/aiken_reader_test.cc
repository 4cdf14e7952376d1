/*
 * Feeds ReadAiken whole texts, as a quiz, as a poll and with errors, and checks the words, letters
 * and line numbers that come back, lines being counted from 1.
 */
#include "maker/aiken_reader.h"

#include <gtest/gtest.h>

TEST(ReadAiken, QuestionsAnswersKeysAndLines) {
  const auto questions = ReadAiken(
      "\n  First?  \r\nA) one\r\nB.  two \r\nanswer:b\r\n"
      "Second, right after?\nA. x\nB. y\nC. z\nANSWER: C\n\n\n",
      false);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0].question.utf8, "First?");
  EXPECT_EQ(questions[0].question.line, 2);
  ASSERT_EQ(questions[0].answers.size(), 2u);
  EXPECT_EQ(questions[0].answers[1].utf8, "two");
  EXPECT_EQ(questions[0].answers[1].line, 4);
  EXPECT_EQ(questions[0].correct, 'B');
  EXPECT_EQ(questions[1].question.line, 6);
  EXPECT_EQ(questions[1].correct, 'C');
}

TEST(ReadAiken, APollNeedsNoAnswerKey) {
  const auto questions =
      ReadAiken("Colour?\nA. Red\nB. Blue\n\nDay?\nA. Mon\nB. Fri\nANSWER: A\n", true);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0].correct, 0);
  // The ANSWER line is passed over and does not become a third answer.
  EXPECT_EQ(questions[1].answers.size(), 2u);
  EXPECT_EQ(questions[1].correct, 0);
}

TEST(ReadAiken, RefusalsNameQuestionAndLine) {
  // A missing key is reported on the line of the question, a bad key or answer on its own line.
  const struct {
    const char* text;
    int question, line;
    const char* what;
  } cases[] = {
      {"Q?\nA. a\nB. b\n", 1, 1, "no \"ANSWER: X\" line after the answers"},
      {"Q?\nA. a\nANSWER: AB\n", 1, 3, "\"ANSWER:\" takes one letter, not \"AB\""},
      {"Q?\nA. a\nBx b\n", 1, 3, "expected answer \"B. text\" or \"ANSWER: X\", found \"Bx b\""},
  };
  for (const auto& c : cases) {
    try {
      ReadAiken(c.text, false);
      ADD_FAILURE() << c.text;
    } catch (const ImportProblem& problem) {
      EXPECT_STREQ(problem.what(), c.what);
      EXPECT_EQ(problem.question(), c.question);
      EXPECT_EQ(problem.line(), c.line);
    }
  }
}
