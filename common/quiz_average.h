#pragma once

#include <cstdint>
#include <string>

// The averages of a quiz's score summary, as the door shows them and a
// published report gives them.

// The right answers `part` out of `whole` (questions x records) as a share
// PercentText can take: a busy quiz takes these past 32 bits; both are then
// halved together until they fit, which keeps the share.
struct AverageShare {
  int32_t part = 0;
  int32_t whole = 0;
};
AverageShare QuizAverageShare(int64_t part, int64_t whole);
// That share as the door's percentage text (" 62.5%").
std::string AverageText(int64_t part, int64_t whole);

// The points total over `records` records, rounded down; 0 without records
// (the file went away under us), not a division by zero.
int64_t PointsAverage(int64_t points_total, int64_t records);
