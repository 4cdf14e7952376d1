/*
 * Brings score totals down to 32 bits for the percentage text and averages points.
 */
#include "common/quiz_average.h"

#include "common/percent_text.h"

AverageShare QuizAverageShare(int64_t part, int64_t whole) {
  while (whole > INT32_MAX || part > INT32_MAX) {
    part /= 2;
    whole /= 2;
  }
  return {static_cast<int32_t>(part), static_cast<int32_t>(whole)};
}

std::string AverageText(int64_t part, int64_t whole) {
  const AverageShare share = QuizAverageShare(part, whole);
  return PercentText(share.part, share.whole);
}

int64_t PointsAverage(int64_t points_total, int64_t records) {
  if (records <= 0) return 0;
  int64_t average = points_total / records;
  // Division cuts towards zero: -5 / 2 gives -2 with a remainder, so one is taken off for -3.
  if (points_total % records != 0 && points_total < 0) --average;  // rounded down
  return average;
}
