/*
 * Checks percentages from small totals to ones past 32 bits, and point averages with a remainder,
 * a negative total and no records.
 */
#include "common/quiz_average.h"

#include <gtest/gtest.h>

namespace {

TEST(AverageText, SharesOfSmallAndLargeTotals) {
  const struct {
    int64_t part, whole;
    const char* text;
  } cases[] = {
      {5, 12, " 41.7%"},
      {1, 2, " 50.0%"},
      {0, 0, "    0%"},
      {7, 7, "100.0%"},
      // 50 questions x 100,000 callers: past what 16 bits could hold.
      {3'125'000, 5'000'000, " 62.5%"},
      // Past 32 bits as well.
      {6'000'000'000, 8'000'000'000, " 75.0%"},
  };
  // 6,000,000,000 of 8,000,000,000 is halved twice, to 1,500,000,000 of 2,000,000,000, before it
  // fits.
  for (const auto& c : cases) EXPECT_EQ(AverageText(c.part, c.whole), c.text) << c.part;
}

TEST(PointsAverage, RoundsDownAndSurvivesNoRecords) {
  EXPECT_EQ(PointsAverage(55, 3), 18);
  EXPECT_EQ(PointsAverage(-5, 2), -3);
  EXPECT_EQ(PointsAverage(9, 0), 0);
}

}  // namespace
