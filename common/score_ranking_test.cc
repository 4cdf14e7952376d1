#include "common/score_ranking.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

std::vector<int16_t> TopUsers(const ScoreRanking& ranking) {
  std::vector<int16_t> users;
  for (size_t i = 0; i < ranking.top_size(); ++i) users.push_back(ranking.top()[i].UserNumber);
  return users;
}

// The ranking of `file`, read as a response file's records are, asked for the
// rank of the callers numbered `callers`.
ScoreRanking Ranked(const std::vector<ScoreEntry>& file, ScoreKey key,
                    const std::set<int16_t>& callers = {}) {
  std::string bytes;
  for (const ScoreEntry& e : file) {
    ResponseRecord r;
    r.UserNumber = e.UserNumber;
    r.CorrectCount = e.Correct;
    r.PointsScored = e.Points;
    bytes += r.to_bytes();
  }
  static CallerSet named;  // outlives the ranking
  named.reset();
  for (int16_t n : callers) named[static_cast<uint16_t>(n)] = true;
  ScoreRanking ranking(key, named);
  // In two blocks, as a file longer than one block is handed over.
  const size_t half = file.size() / 2;
  ranking.add(ResponseBlock(bytes.data(), half));
  ranking.add(ResponseBlock(bytes.data() + half * ResponseRecord::kSize, file.size() - half));
  return ranking;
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

int32_t ReferenceRank(const std::vector<ScoreEntry>& sorted, const std::set<int16_t>& callers) {
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (callers.count(sorted[i].UserNumber) > 0) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

TEST(ScoreRanking, HighestFirstAndEqualScoresKeepFileOrder) {
  // Users 2, 4 and 5 tie on 3 right answers; they stay in the order they finished.
  const std::vector<ScoreEntry> file = {{0, 1, 1}, {0, 3, 2}, {0, 5, 3}, {0, 3, 4},
                                        {0, 3, 5}, {0, 0, 6}, {0, 5, 7}};
  EXPECT_EQ(TopUsers(Ranked(file, ScoreKey::kCorrect)),
            (std::vector<int16_t>{3, 7, 2, 4, 5, 1, 6}));
  EXPECT_EQ(Ranked(file, ScoreKey::kCorrect, {4}).rank(), 4);
  EXPECT_EQ(Ranked(file, ScoreKey::kCorrect, {5, 6, 4}).rank(), 4);
  EXPECT_EQ(Ranked(file, ScoreKey::kCorrect, {9}).rank(), 0);
  EXPECT_EQ(Ranked(file, ScoreKey::kCorrect).rank(), 0);
}

TEST(ScoreRanking, PointsRankOverRightAnswersAndTiesAreNotBrokenByThem) {
  const std::vector<ScoreEntry> file = {{20, 5, 1}, {30, 2, 2}, {20, 9, 3}, {-1, 0, 4}};
  EXPECT_EQ(TopUsers(Ranked(file, ScoreKey::kPoints)), (std::vector<int16_t>{2, 1, 3, 4}));
  EXPECT_EQ(Ranked(file, ScoreKey::kPoints, {3}).rank(), 3);
  EXPECT_EQ(Ranked(file, ScoreKey::kPoints, {4}).rank(), 4);  // below zero still ranks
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
    EXPECT_EQ(TopUsers(Ranked(keyed, key)),
              (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 101, 102}));
    const struct {
      int16_t user;
      int32_t rank;
    } cases[] = {{101, 9}, {102, 10}, {103, 11}, {105, 13}, {200, 14}, {8, 8}};
    for (const auto& c : cases) {
      EXPECT_EQ(Ranked(keyed, key, {c.user}).rank(), c.rank) << c.user;
    }
    // Of two matching callers the better placed one gives the rank.
    EXPECT_EQ(Ranked(keyed, key, {104, 103, 200}).rank(), 11);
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
        std::set<int16_t> callers;
        for (int n = pick(0, 3); n > 0; --n) callers.insert(pick(-2, 70));
        EXPECT_EQ(Ranked(file, key, callers).rank(), ReferenceRank(sorted, callers)) << seed;
      }
    }
  }
}

TEST(ScoreRanking, KeysAtAndBeyondTheFirstCountsRankAsAnyOther) {
  // Right answers count 64 keys at first and points 5,120; any other 16-bit
  // key (a damaged record) makes the counts take every key, with the counts
  // made so far kept.
  const int16_t keys[] = {63, 64, 5119, 5120, 5121, 32767, -32768, -1, 0, 64, 5120, 32767, 1};
  std::vector<ScoreEntry> file;
  int16_t user = 1;
  for (int16_t k : keys) file.push_back({k, k, user++});
  for (ScoreKey key : {ScoreKey::kCorrect, ScoreKey::kPoints}) {
    const std::vector<ScoreEntry> sorted = ReferenceSort(file, key);
    const ScoreRanking ranking = Ranked(file, key);
    for (size_t i = 0; i < ranking.top_size(); ++i) {
      EXPECT_EQ(ranking.top()[i].UserNumber, sorted[i].UserNumber) << i;
    }
    for (int16_t u = 1; u < user; ++u) {
      EXPECT_EQ(Ranked(file, key, {u}).rank(), ReferenceRank(sorted, {u})) << u;
    }
  }
}

TEST(ScoreRanking, LooksForOneCallersRecordInTheSameLoop) {
  std::vector<ScoreEntry> file;
  for (int16_t u = 1; u <= 40; ++u) file.push_back({static_cast<int16_t>(u % 7), 0, u});
  file.push_back({3, 0, 12});  // a second record of 12
  std::string bytes;
  for (const ScoreEntry& e : file) {
    ResponseRecord r;
    r.UserNumber = e.UserNumber;
    r.PointsScored = e.Points;
    bytes += r.to_bytes();
  }
  const ResponseBlock block(bytes.data(), file.size());
  // Nobody asked about, one caller, several; the one looked for among them or not.
  for (const std::set<int16_t>& asked :
       std::initializer_list<std::set<int16_t>>{{}, {12}, {40}, {12, 30}, {3, 30, 41}}) {
    CallerSet named;
    for (int16_t n : asked) named[static_cast<uint16_t>(n)] = true;
    for (int16_t user : std::initializer_list<int16_t>{1, 12, 40, 41, -5}) {
      ScoreRanking searched(ScoreKey::kPoints, named);
      EXPECT_EQ(searched.add(block, &user), block.find(user)) << user;
      ScoreRanking plain(ScoreKey::kPoints, named);
      plain.add(block);
      // The search changes nothing the ranking gives.
      EXPECT_EQ(TopUsers(searched), TopUsers(plain)) << user;
      EXPECT_EQ(searched.rank(), plain.rank()) << user;
    }
  }
}

}  // namespace
