/*
 * Checks AnswerCounts against a plain recount of the same record bytes. Each case builds its
 * records, adds them as two blocks, then compares the totals, the spread of right answers and the
 * letter counts at questions 1 to 50. The table runs twice, with a static switch choosing how
 * letters are counted.
 */
#include "common/answer_counts.h"

#include <gtest/gtest.h>

#include <string>

#include "common/testing/response_records.h"

namespace {

// Records whose letters vary with the record and the question, some timed
// out, with right answers from -1 (a damaged record) up.
std::string records(size_t n) {
  std::string bytes;
  for (size_t i = 0; i < n; ++i) {
    std::string answers(50, ' ');
    for (size_t k = 0; k < 50; ++k) {
      // Record 1 gives 7 % 6 = 1, then 10 % 6 = 4, so its answers alternate B and E; record 2
      // alternates C and the timed-out mark.
      const size_t pick = (i * 7 + k * 3 + i / 5) % 6;
      answers[k] = pick == 5 ? '#' : static_cast<char>('A' + pick);
    }
    bytes +=
        response(static_cast<int16_t>(i + 1), answers, static_cast<int16_t>(i % 5) - 1).to_bytes();
  }
  return bytes;
}

TEST(AnswerCounts, CountsEveryQuestionsLettersAsOneLetterAtATimeWould) {
  // The sizes sit on the edges of the counting: 16 and 17, 48 and 49 questions change the number
  // of vectors, and 511 records split into 255 and 256, one more than a byte's sum may hold.
  const struct {
    size_t questions;
    std::string letters;
    size_t records;
  } cases[] = {
      {1, "ABCD#", 3},
      {16, "ABCD#", 300},
      {17, "AB", 256},
      {48, "ABCDE#", 1000},
      {49, "ABCDE#", 511},
      {50, "ABCDE#", 255},
      {50, "ABCDEFGHIJ#", 700},  // more letters than the
                                 // vectors take
      {0, "ABCD#", 10},
  };
  for (const bool sixteen : {false, true}) {
    AnswerCounts::count_sixteen_at_a_time(sixteen);
    for (const auto& c : cases) {
      const std::string bytes = records(c.records);
      AnswerCounts counts(c.questions, c.letters);
      // In two blocks, as the file's reads hand them over.
      const size_t half = c.records / 2;
      counts.add(ResponseBlock(bytes.data(), half));
      counts.add(ResponseBlock(bytes.data() + half * ResponseRecord::kSize, c.records - half));
      EXPECT_EQ(counts.records(), static_cast<int32_t>(c.records));
      const ResponseBlock all(bytes.data(), c.records);
      int64_t correct = 0, points = 0;
      int32_t with[6] = {};
      for (size_t i = 0; i < all.size(); ++i) {
        correct += all.correct_count(i);
        points += all.points_scored(i);
        // Shifted by one so that -1 lands in slot 0; slot 5 stays zero, as no record has 4 right.
        ++with[all.correct_count(i) + 1];
      }
      EXPECT_EQ(counts.correct_total(), correct);
      EXPECT_EQ(counts.points_total(), points);
      for (int16_t right = -1; right <= 4; ++right) {
        EXPECT_EQ(counts.with_correct(right), with[right + 1]) << right;
      }
      for (size_t k = 1; k <= 50; ++k) {
        // Z is in no record, and E is in the records but not always asked for: both must read 0.
        for (char letter : std::string("ABCDEFZ#")) {
          int32_t expected = 0;
          if (k <= c.questions && c.letters.find(letter) != std::string::npos) {
            for (size_t i = 0; i < all.size(); ++i) expected += all.answer(i, k) == letter ? 1 : 0;
          }
          EXPECT_EQ(counts.count(k, letter), expected)
              << c.questions << " questions, question " << k << ", letter " << letter
              << (sixteen ? ", sixteen at a time" : "");
        }
      }
    }
  }
  // The switch outlives the test, so it is put back for whatever runs next.
  AnswerCounts::count_sixteen_at_a_time(false);
}

}  // namespace
