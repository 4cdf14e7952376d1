#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/response_file.h"

// How many records hold each letter at every question of a selection, and the
// sums and counts of their scores, from one pass over the response file: what
// a report of all the questions at once needs (the door's walk counts one
// question a page with ResponseTally).
//
//   AnswerCounts counts(questions, AnswerCounts::Letters(questions_read));
//   ReadResponseBlocks(menu, [&](const ResponseBlock& b) { counts.add(b); });
//   counts.count(2, 'B');  // records that answered B to question 2
class AnswerCounts {
 public:
  // `questions` 0 to 50 are counted; `letters` are the letters a count is
  // asked for (the answers' letters and the timed-out "#"); the others read 0.
  AnswerCounts(size_t questions, const std::string& letters);

  void add(const ResponseBlock& block);

  // Records with `letter` at question k (1 to the questions counted).
  int32_t count(size_t k, char letter) const;
  int32_t records() const { return records_; }
  int64_t correct_total() const { return correct_total_; }
  int64_t points_total() const { return points_total_; }
  // Records with `correct` right answers: any 16-bit count a file may hold.
  int32_t with_correct(int16_t correct) const;
  // The lowest and the highest right answers of a record added (0 and 0
  // before any): the counts to look at.
  int16_t lowest_correct() const { return lowest_; }
  int16_t highest_correct() const { return highest_; }

  // For tests: the letters counted sixteen questions at a time, the way every
  // x86-64 processor can, also where a wider way is there.
  static void count_sixteen_at_a_time(bool only);

 private:
  void add_letters(const char* records, size_t n);
  void add_letters_one_by_one(const char* records, size_t n);

  size_t questions_;
  std::string letters_;          // each at most once
  std::vector<int32_t> counts_;  // 256 a question, by the letter's code
  // Right answers 0 to 63 (every count a quiz gives) counted here; any other
  // (a damaged record) in every 16-bit value's slot, made when first needed.
  std::array<int32_t, 64> with_correct_{};
  std::vector<int32_t> with_other_correct_;
  int16_t lowest_ = 0;
  int16_t highest_ = 0;
  int32_t records_ = 0;
  int64_t correct_total_ = 0;
  int64_t points_total_ = 0;
};
