#include "common/percent_text.h"

#include <gtest/gtest.h>

TEST(PercentText, SharesRoundHalfUpInSixColumns) {
  struct Case {
    int32_t part, whole;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {3, 4, " 75.0%"},   {1, 3, " 33.3%"},  {2, 3, " 66.7%"},    {95, 96, " 99.0%"},
      {1, 20, "  5.0%"},  {1, 2000, "  0.1%"}, {0, 7, "    0%"},  {4, 4, "100.0%"},
      {0, 0, "    0%"},   {7, 7, "100.0%"},  {1, 8, " 12.5%"},    {1, 16, "  6.3%"},
      {1, 6, " 16.7%"},   {1, 1999, "  0.1%"}, {1, 20001, "  0.0%"},
      // Beyond what 16-bit arithmetic could hold: 50 questions x 10,000 answers.
      {250000, 500000, " 50.0%"}, {333333, 1000000, " 33.3%"},
      // A share with nothing to divide by must not crash.
      {3, 0, "    0%"},
      // Short of the whole but rounding up to it, and the counts of a damaged
      // file: beyond the whole, below nothing.
      {19999, 20000, "100.0%"}, {1997, 2000, " 99.9%"}, {5, 4, "125.0%"}, {-1, 4, "-25.0%"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(PercentText(c.part, c.whole), c.text) << c.part << " of " << c.whole;
  }
}

TEST(PercentTenths, TheSameShareAsANumber) {
  const struct {
    int32_t part, whole;
    int64_t tenths;
  } cases[] = {{3, 4, 750}, {2, 3, 667}, {1, 20001, 0}, {4, 4, 1000}, {0, 7, 0}, {3, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(PercentTenths(c.part, c.whole), c.tenths) << c.part;
}
