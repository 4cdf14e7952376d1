/*
 * Ranks rows on one number with a strict greater-than, so equal rows count as ties and stay put.
 */
#include "door/sort_scores.h"

#include <algorithm>

void SortScores(std::vector<ScoreEntry>& table, ScoreKey key) {
  auto value = [key](const ScoreEntry& entry) {
    return key == ScoreKey::kPoints ? entry.Points : entry.Correct;
  };
  std::stable_sort(table.begin(), table.end(),
                   [&](const ScoreEntry& a, const ScoreEntry& b) { return value(a) > value(b); });
}
