#include "sysop/selection_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/response_records.h"
#include "sysop/sysop_test_support.h"

namespace {

class EveryCaller : public SysopTest {
 protected:
  // A two-question quiz whose response file holds `records`, and every
  // caller's row as a report of every caller ranks them.
  std::vector<ScoreEntry> ranked(const std::vector<ResponseRecord>& records, bool points) const {
    MenuRecord quiz = menu("Quiz", "QUIZ");
    quiz.PointValues = points ? 'Y' : 'N';
    write_questions("QUIZ.QUE", {question(1), question(2)});
    std::string bytes;
    for (const ResponseRecord& r : records) bytes += r.to_bytes();
    dir_.write("QUIZ.RES", bytes);
    return GatherResults(1, quiz, false, ResultsDetail::kEveryCaller).callers.records;
  }
  static ResponseRecord scored(int16_t user, int16_t correct, int16_t points) {
    ResponseRecord r = response(user, "AA", correct);
    r.PointsScored = points;
    return r;
  }
};

TEST_F(EveryCaller, EachCallerOnceAtTheBestRecordInTheTopTensOrder) {
  struct Case {
    const char* what;
    bool points;
    std::vector<ResponseRecord> records;
    std::vector<int16_t> callers;  // in rank order
    std::vector<int16_t> keys;     // the score each is ranked at
  };
  const std::vector<Case> cases = {
      {"equal scores in file order",
       false,
       {scored(5, 1, 0), scored(3, 2, 0), scored(9, 1, 0), scored(1, 2, 0)},
       {3, 1, 5, 9},
       {2, 2, 1, 1}},
      {"a caller who finished twice counts at the better record",
       false,
       {scored(4, 0, 0), scored(7, 1, 0), scored(4, 2, 0), scored(7, 0, 0)},
       {4, 7},
       {2, 1}},
      {"at the first of two equal best records",
       false,
       {scored(2, 1, 0), scored(8, 1, 0), scored(2, 1, 0)},
       {2, 8},
       {1, 1}},
      {"by points where the quiz awards them, not right answers",
       true,
       {scored(1, 2, 5), scored(2, 1, 30), scored(3, 0, -4), scored(1, 0, 40)},
       {1, 2, 3},
       {40, 30, -4}},
      {"numbers beyond what a caller file holds, and negative ones",
       false,
       {scored(-2, 1, 0), scored(32767, 2, 0), scored(-2, 2, 0)},
       {32767, -2},
       {2, 2}},
  };
  for (const Case& c : cases) {
    const std::vector<ScoreEntry> got = ranked(c.records, c.points);
    std::vector<int16_t> callers;
    std::vector<int16_t> keys;
    for (const ScoreEntry& e : got) {
      callers.push_back(e.UserNumber);
      keys.push_back(c.points ? e.Points : e.Correct);
    }
    EXPECT_EQ(callers, c.callers) << c.what;
    EXPECT_EQ(keys, c.keys) << c.what;
  }
}

TEST_F(EveryCaller, PlacesBeyondSixteenBitsKeepFileOrder) {
  // 70,000 records: the callers' best records lie on both sides of record
  // 65,536, and equal scores still rank by place in the file.
  std::vector<ResponseRecord> records;
  for (int n = 0; n < 70000; ++n) records.push_back(scored(static_cast<int16_t>(n % 600), 0, 0));
  records[66000] = scored(450, 1, 0);  // caller 450's best, after caller 7's
  records[66000 + 600] = scored(7, 1, 0);
  records[100] = scored(100, 1, 0);
  const std::vector<ScoreEntry> got = ranked(records, false);
  ASSERT_EQ(got.size(), 600u);
  EXPECT_EQ(got[0].UserNumber, 100);
  EXPECT_EQ(got[1].UserNumber, 450);
  EXPECT_EQ(got[2].UserNumber, 7);
  EXPECT_EQ(got[3].UserNumber, 0);  // the rest at 0, by their first records
  EXPECT_EQ(got[599].UserNumber, 599);
}

}  // namespace
