#include "maker/question_wrap.h"

#include <gtest/gtest.h>

TEST(WrapQuestion, GreedyAtBlanksIntoThreeLinesOfSeventy) {
  const std::string seventy(70, 'a');
  const std::string word(34, 'w');  // two make 69 with their blank
  const struct {
    std::string text;
    std::optional<std::vector<std::string>> lines;
  } cases[] = {
      {"Short?", {{"Short?"}}},
      {seventy, {{seventy}}},
      {word + " " + word + " end", {{word + " " + word, "end"}}},
      {word + " " + word + " " + word + " " + word + " " + word,
       {{word + " " + word, word + " " + word, word}}},
      // A fourth line, and a word longer than a line, do not fit.
      {word + " " + word + " " + word + " " + word + " " + word + " " + word + " x", std::nullopt},
      {seventy + "a b", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapQuestion(c.text), c.lines) << c.text;
}
