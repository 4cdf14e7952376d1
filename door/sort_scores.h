#pragma once

#include <cstdint>
#include <vector>

// One row of the top ten's table, taken from one response record.
struct ScoreEntry {
  int16_t Points = 0;
  int16_t Correct = 0;
  int16_t UserNumber = 0;
};

// What the table is ranked by: points when the selection awards them, else
// the right answers. Ties in points are not broken by right answers.
enum class ScoreKey { kPoints, kCorrect };

// Highest first; equal keys keep their order, so among equal scores the
// caller who finished first ranks higher. Stable and O(n log n): a response
// file can hold tens of thousands of records.
void SortScores(std::vector<ScoreEntry>& table, ScoreKey key);
