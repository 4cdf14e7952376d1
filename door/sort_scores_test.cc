#include "door/sort_scores.h"

#include <gtest/gtest.h>

namespace {

std::vector<int16_t> Users(const std::vector<ScoreEntry>& table) {
  std::vector<int16_t> users;
  for (const ScoreEntry& entry : table) users.push_back(entry.UserNumber);
  return users;
}

TEST(SortScores, HighestFirstAndEqualScoresKeepFileOrder) {
  // Users 2, 4 and 5 tie on 3 right answers; they stay in the order they finished.
  std::vector<ScoreEntry> table = {{0, 1, 1}, {0, 3, 2}, {0, 5, 3}, {0, 3, 4},
                                   {0, 3, 5}, {0, 0, 6}, {0, 5, 7}};
  SortScores(table, ScoreKey::kCorrect);
  EXPECT_EQ(Users(table), (std::vector<int16_t>{3, 7, 2, 4, 5, 1, 6}));
}

TEST(SortScores, PointsRankOverRightAnswersAndTiesAreNotBrokenByThem) {
  std::vector<ScoreEntry> table = {{20, 5, 1}, {30, 2, 2}, {20, 9, 3}, {-1, 0, 4}};
  SortScores(table, ScoreKey::kPoints);
  EXPECT_EQ(Users(table), (std::vector<int16_t>{2, 1, 3, 4}));
}

TEST(SortScores, StableOnALargeTable) {
  // Many equal keys in a large table: a sort that is not stable shows here.
  std::vector<ScoreEntry> table;
  for (int i = 0; i < 20000; ++i) {
    table.push_back({0, static_cast<int16_t>(i % 7), static_cast<int16_t>(i)});
  }
  SortScores(table, ScoreKey::kCorrect);
  for (size_t i = 1; i < table.size(); ++i) {
    ASSERT_GE(table[i - 1].Correct, table[i].Correct);
    if (table[i - 1].Correct == table[i].Correct) {
      ASSERT_LT(table[i - 1].UserNumber, table[i].UserNumber);
    }
  }
}

}  // namespace
