#include "door/caller_rank.h"

#include <gtest/gtest.h>

#include "door/caller_names.h"
#include "platform/test_dir.h"

namespace {

std::string field(const std::string& name) { return name + std::string(25 - name.size(), ' '); }

TEST(CallerRank, FirstMatchingCallerInSortedOrder) {
  TestDir dir;
  // A partial record at the end is not a caller.
  dir.write("ZTUSERS.DAT", field("ANN LEE") + field("BOB JOHNSON") + field("JOHN SMITH") + "JO");
  UserRecords names = ReadAllUserRecords();
  ASSERT_EQ(names.count(), 3u);
  EXPECT_EQ(names.stored_name(2), field("BOB JOHNSON"));
  EXPECT_EQ(names.stored_name(4), std::string(25, ' '));
  EXPECT_EQ(names.stored_name(0), std::string(25, ' '));

  // Sorted table: user 1, then 3, then 2. JOHN is in both 3 and 2; 3 comes first.
  std::vector<ScoreEntry> table = {{0, 5, 1}, {0, 4, 3}, {0, 4, 2}};
  EXPECT_EQ(CallerRank(table, names, "JOHN"), 2);
  EXPECT_EQ(CallerRank(table, names, "ANN LEE"), 1);
  EXPECT_EQ(CallerRank(table, names, "john"), 0);  // case-sensitive
  // A response whose caller number is past the caller file matches nobody.
  EXPECT_EQ(CallerRank({{0, 1, 9}}, names, "ANN"), 0);
}

TEST(CallerRank, MissingCallerFileRanksNobody) {
  TestDir dir;
  UserRecords names = ReadAllUserRecords();
  EXPECT_EQ(names.count(), 0u);
  EXPECT_EQ(CallerRank({{0, 1, 1}}, names, "ANN"), 0);
  EXPECT_FALSE(dir.exists("ZTUSERS.DAT"));
}

}  // namespace
