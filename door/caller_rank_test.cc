#include "door/caller_rank.h"

#include <gtest/gtest.h>

#include "door/caller_names.h"
#include "platform/test_dir.h"

namespace {

std::string field(const std::string& name) { return name + std::string(25 - name.size(), ' '); }

TEST(CallerRank, FirstMatchingCallerInRankedOrder) {
  TestDir dir;
  // A partial record at the end is not a caller.
  dir.write("ZTUSERS.DAT", field("ANN LEE") + field("BOB JOHNSON") + field("JOHN SMITH") + "JO");
  CallerLookup names = LookUpCallers({2, 4, 0, -1, 3}, "JOHN");
  EXPECT_EQ(names.names, (std::vector<std::string>{field("BOB JOHNSON"), field(""), field(""),
                                                   field(""), field("JOHN SMITH")}));

  // Ranked: user 1, then 3, then 2. JOHN is in both 3 and 2; 3 comes first.
  ScoreRanking ranking(ScoreKey::kCorrect);
  for (ScoreEntry e : {ScoreEntry{0, 5, 1}, ScoreEntry{0, 4, 3}, ScoreEntry{0, 4, 2}}) {
    ranking.add(e);
  }
  EXPECT_EQ(CallerRank(ranking, names), 2);
  EXPECT_EQ(CallerRank(ranking, LookUpCallers({}, "ANN LEE")), 1);
  EXPECT_EQ(CallerRank(ranking, LookUpCallers({}, "john")), 0);  // case-sensitive
  // A response whose caller number is past the caller file matches nobody.
  ScoreRanking stranger(ScoreKey::kCorrect);
  stranger.add({0, 1, 9});
  EXPECT_EQ(CallerRank(stranger, LookUpCallers({}, "ANN")), 0);
}

TEST(CallerRank, MissingCallerFileRanksNobody) {
  TestDir dir;
  ScoreRanking ranking(ScoreKey::kCorrect);
  ranking.add({0, 1, 1});
  CallerLookup names = LookUpCallers({1}, "ANN");
  EXPECT_EQ(names.names, std::vector<std::string>{field("")});
  EXPECT_EQ(CallerRank(ranking, names), 0);
  EXPECT_FALSE(dir.exists("ZTUSERS.DAT"));
}

TEST(CallerRank, CallerNumbersBeyondOneBlockOfTheCallerFile) {
  // Enough callers for several blocks: names come from the right records.
  TestDir dir;
  std::string users;
  for (int n = 1; n <= 20000; ++n) users += field("CALLER " + std::to_string(n));
  dir.write("ZTUSERS.DAT", users);
  CallerLookup names = LookUpCallers({19999, 1, 5243, 5244, 20001}, "CALLER 5244");
  EXPECT_EQ(names.names,
            (std::vector<std::string>{field("CALLER 19999"), field("CALLER 1"),
                                      field("CALLER 5243"), field("CALLER 5244"), field("")}));
  ScoreRanking ranking(ScoreKey::kCorrect);
  for (int16_t u : {7, 5244, 19999}) ranking.add({0, 2, u});
  EXPECT_EQ(CallerRank(ranking, names), 2);
}

}  // namespace
