/*
 * Checks one tally pass over ten in-memory response records against hand-worked totals and against
 * ResponseBlock::find.
 */
#include "common/response_tally.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResponseTally, CountsOneQuestionsLettersAndSumsScoresWhileItLooksForACaller) {
  // Ten callers; caller n answered "A" + n % 3 at question 1 and "D" at 50,
  // with n right answers and 10 n points; caller 4 finished twice.
  std::string bytes;
  const int16_t users[] = {1, 2, 3, 4, 5, 6, 7, 4, 9, 10};
  for (int16_t n : users) {
    ResponseRecord r;
    r.UserNumber = n;
    std::string answers(50, 'D');
    answers[0] = static_cast<char>('A' + n % 3);
    r.AnswerString = answers;
    r.CorrectCount = n;
    r.PointsScored = static_cast<int16_t>(10 * n);
    bytes += r.to_bytes();
  }
  // The block only points into bytes, so it is made after the last append, which could move the
  // buffer.
  const ResponseBlock block(bytes.data(), std::size(users));
  // Caller 4 is found at place 3, caller 11 nowhere (10); the totals still take in the records
  // after a find.
  for (int16_t user : std::initializer_list<int16_t>{1, 4, 10, 11}) {
    ResponseTally tally;
    EXPECT_EQ(tally.add(block, 1, &user), block.find(user)) << user;
    EXPECT_EQ(tally.records, 10);
    EXPECT_EQ(tally.correct_total, 51);
    EXPECT_EQ(tally.points_total, 510);
    EXPECT_EQ(tally.chose['A'], 3);  // 3, 6, 9
    EXPECT_EQ(tally.chose['B'], 5);  // 1, 4, 7, 4, 10
    EXPECT_EQ(tally.chose['C'], 2);  // 2, 5
    // Questions 2 to 50 all hold "D", so zero shows that no other question's letters were counted.
    EXPECT_EQ(tally.chose['D'], 0);
  }
  ResponseTally last;
  last.add(block, 50);
  EXPECT_EQ(last.chose['D'], 10);
  EXPECT_EQ(last.chose['A'], 0);
  ResponseTally none;  // no question: the sums alone
  none.add(block, 0);
  // Question 51 would fall on byte 52, where CorrectCount starts.
  none.add(block, 51);
  EXPECT_EQ(none.records, 20);
  EXPECT_EQ(none.points_total, 1020);
  for (int c = 0; c < 256; ++c) EXPECT_EQ(none.chose[static_cast<size_t>(c)], 0) << c;
}

}  // namespace
