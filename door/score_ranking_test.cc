#include "door/score_ranking.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<int16_t> TopUsers(const ScoreRanking& ranking) {
  std::vector<int16_t> users;
  for (size_t i = 0; i < ranking.top_size(); ++i) users.push_back(ranking.top()[i].UserNumber);
  return users;
}

ScoreRanking Ranked(const std::vector<ScoreEntry>& file, ScoreKey key) {
  ScoreRanking ranking(key);
  for (const ScoreEntry& entry : file) ranking.add(entry);
  return ranking;
}

CallerSet Callers(std::initializer_list<int16_t> numbers) {
  CallerSet set;
  for (int16_t n : numbers) set[static_cast<uint16_t>(n)] = true;
  return set;
}

// The order the top ten has always shown: neighbours swapped while the later
// one's key is strictly greater, so equal keys never move past each other.
std::vector<ScoreEntry> ReferenceSort(std::vector<ScoreEntry> table, ScoreKey key) {
  auto value = [key](const ScoreEntry& e) {
    return key == ScoreKey::kPoints ? e.Points : e.Correct;
  };
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t i = 0; i + 1 < table.size(); ++i) {
      if (value(table[i + 1]) > value(table[i])) {
        std::swap(table[i], table[i + 1]);
        swapped = true;
      }
    }
  }
  return table;
}

int32_t ReferenceRank(const std::vector<ScoreEntry>& sorted, const CallerSet& callers) {
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (callers[static_cast<uint16_t>(sorted[i].UserNumber)]) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

TEST(ScoreRanking, HighestFirstAndEqualScoresKeepFileOrder) {
  // Users 2, 4 and 5 tie on 3 right answers; they stay in the order they finished.
  const std::vector<ScoreEntry> file = {{0, 1, 1}, {0, 3, 2}, {0, 5, 3}, {0, 3, 4},
                                        {0, 3, 5}, {0, 0, 6}, {0, 5, 7}};
  ScoreRanking ranking = Ranked(file, ScoreKey::kCorrect);
  EXPECT_EQ(TopUsers(ranking), (std::vector<int16_t>{3, 7, 2, 4, 5, 1, 6}));
  EXPECT_EQ(ranking.first_place_of(Callers({4})), 4);
  EXPECT_EQ(ranking.first_place_of(Callers({5, 6, 4})), 4);
  EXPECT_EQ(ranking.first_place_of(Callers({9})), 0);
  EXPECT_EQ(ranking.first_place_of(Callers({})), 0);
}

TEST(ScoreRanking, PointsRankOverRightAnswersAndTiesAreNotBrokenByThem) {
  const std::vector<ScoreEntry> file = {{20, 5, 1}, {30, 2, 2}, {20, 9, 3}, {-1, 0, 4}};
  ScoreRanking ranking = Ranked(file, ScoreKey::kPoints);
  EXPECT_EQ(TopUsers(ranking), (std::vector<int16_t>{2, 1, 3, 4}));
  EXPECT_EQ(ranking.first_place_of(Callers({3})), 3);
  EXPECT_EQ(ranking.first_place_of(Callers({4})), 4);  // below zero still ranks
}

TEST(ScoreRanking, TiesAcrossTheTenthPlace) {
  // Eight callers above, then five tied on 3: the first two of the tie are
  // shown as 9th and 10th in file order, the other three rank 11th to 13th.
  std::vector<ScoreEntry> file;
  for (int16_t u = 1; u <= 5; ++u) file.push_back({0, 3, static_cast<int16_t>(100 + u)});
  for (int16_t u = 1; u <= 8; ++u) file.push_back({0, 9, u});
  file.push_back({0, 1, 200});
  for (ScoreKey key : {ScoreKey::kCorrect, ScoreKey::kPoints}) {
    std::vector<ScoreEntry> keyed = file;
    if (key == ScoreKey::kPoints) {
      for (ScoreEntry& e : keyed) std::swap(e.Points, e.Correct);
    }
    ScoreRanking ranking = Ranked(keyed, key);
    EXPECT_EQ(TopUsers(ranking), (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 101, 102}));
    const struct {
      int16_t user;
      int32_t rank;
    } cases[] = {{101, 9}, {102, 10}, {103, 11}, {105, 13}, {200, 14}, {8, 8}};
    for (const auto& c : cases) {
      EXPECT_EQ(ranking.first_place_of(Callers({c.user})), c.rank) << c.user;
    }
    // Of two matching callers the better placed one gives the rank.
    EXPECT_EQ(ranking.first_place_of(Callers({104, 103, 200})), 11);
  }
}

TEST(ScoreRanking, SameTopTenAndRankAsAFullStableSort) {
  // Small key and caller ranges make ties and callers with several records
  // (a damaged or doubled file) common; numbers 0 and below have no caller.
  for (unsigned seed : {1u, 2u, 3u, 7u, 11u, 42u, 99u, 1234u, 65535u, 271828u}) {
    std::mt19937 random(seed);
    auto pick = [&](int low, int high) {
      return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(random));
    };
    std::vector<ScoreEntry> file(static_cast<size_t>(pick(0, 400)));
    for (ScoreEntry& e : file) e = {pick(-3, 12), pick(0, 6), pick(-2, 60)};
    for (ScoreKey key : {ScoreKey::kCorrect, ScoreKey::kPoints}) {
      const std::vector<ScoreEntry> sorted = ReferenceSort(file, key);
      ScoreRanking ranking = Ranked(file, key);
      ASSERT_EQ(ranking.top_size(), std::min<size_t>(10, file.size())) << seed;
      for (size_t i = 0; i < ranking.top_size(); ++i) {
        EXPECT_EQ(ranking.top()[i].UserNumber, sorted[i].UserNumber) << seed << " place " << i;
        EXPECT_EQ(ranking.top()[i].Points, sorted[i].Points) << seed << " place " << i;
        EXPECT_EQ(ranking.top()[i].Correct, sorted[i].Correct) << seed << " place " << i;
      }
      for (int trial = 0; trial < 20; ++trial) {
        CallerSet callers;
        for (int n = pick(0, 3); n > 0; --n) callers[static_cast<uint16_t>(pick(-2, 70))] = true;
        EXPECT_EQ(ranking.first_place_of(callers), ReferenceRank(sorted, callers)) << seed;
      }
    }
  }
}

}  // namespace
