/*
 * Checks ReadOpenTrivia on small JSON texts: the fixed order of boolean answers, the seeded place
 * of a multiple question's correct answer, and the exact message of each refusal. bank() wraps
 * results in an accepted outer object, so those cases fail or pass on the result alone.
 */
#include "maker/open_trivia_reader.h"

#include <gtest/gtest.h>

namespace {

std::string bank(const std::string& results) {
  return R"({"response_code":0,"results":[)" + results + "]}";
}

// The reference in the question must come out as an apostrophe, and three wrong answers leave four
// possible places.
const std::string kMultiple =
    R"({"type":"multiple","question":"Q&#039;s?","correct_answer":"Right","incorrect_answers":["W1","W2","W3"]})";

TEST(ReadOpenTrivia, BooleanAnswersAreTrueThenFalse) {
  const auto questions = ReadOpenTrivia(
      bank(
          R"({"type":"boolean","question":"Is it?","correct_answer":"False","incorrect_answers":["True"]})"),
      1);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].question.utf8, "Is it?");
  ASSERT_EQ(questions[0].answers.size(), 2u);
  EXPECT_EQ(questions[0].answers[0].utf8, "True");
  EXPECT_EQ(questions[0].answers[1].utf8, "False");
  EXPECT_EQ(questions[0].correct, 'B');
}

// The places come from mt19937, whose numbers the language fixes: the same
// file and seed put the correct answers in the same places on every machine.
TEST(ReadOpenTrivia, TheSeedPlacesTheCorrectAnswerTheSameEverywhere) {
  // The three questions are identical, so differing letters can come only from successive draws.
  const std::string text = bank(kMultiple + "," + kMultiple + "," + kMultiple);
  std::string places[2];
  for (uint32_t seed : {1u, 2u}) {
    for (const ImportedQuestion& q : ReadOpenTrivia(text, seed)) {
      EXPECT_EQ(q.question.utf8, "Q's?");
      ASSERT_EQ(q.answers.size(), 4u);
      // The letter is turned back into an index, 'B' giving 1, to prove that it points at the
      // correct text.
      EXPECT_EQ(q.answers[static_cast<size_t>(q.correct - 'A')].utf8, "Right");
      places[seed - 1] += q.correct;
    }
  }
  // BDA stands for places 1, 3 and 0. Another generator, or another number of draws per question,
  // would change these letters.
  EXPECT_EQ(places[0], "BDA");
  EXPECT_EQ(places[1], "ADB");
}

TEST(ReadOpenTrivia, Refusals) {
  const struct {
    std::string text;
    const char* what;
  } cases[] = {
      {R"({"response_code":2,"results":[]})", "response_code 2 (the bank sent no questions)"},
      {R"([1,2])", "not an Open Trivia DB object"},
      {bank(R"({"type":"multiple","question":"Q","correct_answer":"R"})"),
       "\"incorrect_answers\" is missing or not an array"},
      {bank(R"({"type":"text","question":"Q","correct_answer":"R"})"),
       "\"type\" is \"multiple\" or \"boolean\", not \"text\""},
      {bank(R"({"type":"boolean","question":"Q","correct_answer":"Yes"})"),
       "a boolean question's answer is \"True\" or \"False\", not \"Yes\""},
  };
  // The cases with a bad type or answer still hold a question and a correct answer, because those
  // are read before the type is examined.
  for (const auto& c : cases) {
    try {
      ReadOpenTrivia(c.text, 1);
      ADD_FAILURE() << c.text;
    } catch (const ImportProblem& problem) {
      EXPECT_STREQ(problem.what(), c.what);
    }
  }
}

}  // namespace
