#include "common/response_tally.h"

void ResponseTally::add(const ResponseBlock& block, size_t question) {
  const size_t n = block.size();
  records += static_cast<int32_t>(n);
  int64_t correct = 0;
  int64_t points = 0;
  // One loop over the block whichever way: each record is touched once.
  if (question >= 1 && question <= decltype(ResponseRecord::AnswerString)::kWidth) {
    for (size_t i = 0; i < n; ++i) {
      correct += block.correct_count(i);
      points += block.points_scored(i);
      ++chose[static_cast<unsigned char>(block.answer(i, question))];
    }
  } else {
    for (size_t i = 0; i < n; ++i) {
      correct += block.correct_count(i);
      points += block.points_scored(i);
    }
  }
  correct_total += correct;
  points_total += points;
}
