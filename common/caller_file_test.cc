/*
 * Runs FindOrAddCaller on a caller file in a TestDir and checks both the number it returns and the
 * bytes it leaves. Within a test the calls build on one another: a name added by one is found by a
 * later one, so their order matters. The last test makes the call from several processes at once,
 * where only the file's lock keeps the numbers apart.
 */
#include "common/caller_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "platform/testing/test_dir.h"

namespace {

// The name must be 25 characters at most: the subtraction is unsigned and would wrap to a huge
// count.
std::string field(const std::string& name) { return name + std::string(25 - name.size(), ' '); }

TEST(CallerFile, FirstCallerIsOneAndSubstringsMatchEarlierCallers) {
  TestDir dir;
  EXPECT_EQ(FindOrAddCaller("JOHN SMITH"), 1);
  EXPECT_EQ(dir.read("ZTUSERS.DAT"), field("JOHN SMITH"));
  EXPECT_EQ(FindOrAddCaller("MARY JONES"), 2);
  // JOHN is found inside JOHN SMITH's field: the same number, no new record.
  EXPECT_EQ(FindOrAddCaller("JOHN"), 1);
  EXPECT_EQ(FindOrAddCaller("MARY JONES"), 2);
  EXPECT_EQ(FindOrAddCaller("john smith"), 3);  // case-sensitive
  // Five calls but three records of 25 bytes, since JOHN and the second MARY JONES were found.
  EXPECT_EQ(dir.read("ZTUSERS.DAT").size(), 75u);
  EXPECT_EQ(ReadUserRecord(2), field("MARY JONES"));
  EXPECT_EQ(ReadUserRecord(9), std::string(25, ' '));
}

// A name longer than the field is stored cut, and found again as it was
// stored; what matches shorter names is unchanged.
TEST(CallerFile, LongNamesAreCutAndFoundAgainAsStored) {
  TestDir dir;
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters
  EXPECT_EQ(FindOrAddCaller(name), 1);
  EXPECT_EQ(dir.read("ZTUSERS.DAT"), name.substr(0, 25));
  EXPECT_EQ(FindOrAddCaller(name), 1);
  EXPECT_EQ(FindOrAddCaller(name.substr(0, 26)), 1);  // the same 25 characters
  EXPECT_EQ(FindOrAddCaller(name.substr(0, 25)), 1);
  EXPECT_EQ(FindOrAddCaller("EFGH"), 1);
  EXPECT_EQ(FindOrAddCaller("ABCDEFGHIJKLMNOPQRSTUVWXZ0"), 2);  // differs within 25
  EXPECT_EQ(dir.read("ZTUSERS.DAT").size(), 50u);
}

TEST(CallerFile, NameMatchesTheStoredField) {
  // The field must contain the name, not the other way round, so the last row fails although its
  // name starts with SHORT.
  const struct {
    std::string stored, name;
    bool matches;
  } cases[] = {
      {field("JOHN SMITH"), "JOHN SMITH", true},
      {field("JOHN SMITH"), "JOHN", true},
      {field("JOHN SMITH"), "SMITH JOHN", false},
      {field("JOHN SMITH"), "john smith", false},
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", true},
      {"ABCDEFGHIJKLMNOPQRSTUVWX ", "ABCDEFGHIJKLMNOPQRSTUVWX YZ", true},  // cut at a blank
      {field("SHORT"), "SHORT NAME THAT GOES ON AND ON", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameMatches(c.stored, c.name), c.matches) << c.stored << " / " << c.name;
  }
}

TEST(CallerFile, PartialLastRecordIsOverwrittenByTheNextCaller) {
  TestDir dir;
  dir.write("ZTUSERS.DAT", field("FIRST") + "PART");
  // The file is 29 bytes, and 29 / 25 gives one whole record: the new one is number 2, written at
  // offset 25 over PART.
  EXPECT_EQ(FindOrAddCaller("SECOND"), 2);
  EXPECT_EQ(dir.read("ZTUSERS.DAT"), field("FIRST") + field("SECOND"));
}

TEST(CallerFile, NodesAddingCallersAtOnceGetDistinctNumbers) {
  TestDir dir;
  constexpr int kNodes = 8;
  std::vector<pid_t> nodes;
  for (int node = 0; node < kNodes; ++node) {
    pid_t pid = fork();
    if (pid == 0) {
      int number = FindOrAddCaller("NODE CALLER " + std::to_string(node));
      // The number goes back as the exit status, whose 8 bits are enough for 1 to 8. _exit also
      // keeps the child out of the parent's checks and destructors.
      _exit(number);
    }
    nodes.push_back(pid);
  }
  std::set<int> numbers;
  for (pid_t pid : nodes) {
    int status = 0;
    waitpid(pid, &status, 0);
    numbers.insert(WEXITSTATUS(status));
  }
  EXPECT_EQ(numbers.size(), static_cast<size_t>(kNodes));
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), kNodes);
  EXPECT_EQ(dir.read("ZTUSERS.DAT").size(), 25u * kNodes);
}

}  // namespace
