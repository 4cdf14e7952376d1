#include "common/score_ranking.h"

ScoreRanking::ScoreRanking(ScoreKey key) : key_(key), at_key_(65536, 0) {}

void ScoreRanking::place(const ScoreEntry& entry, int16_t key) {
  // After every shown record whose key is not lower: equal keys stay in file order.
  size_t place = 0;
  while (place < top_size_ && key_of(top_[place]) >= key) ++place;
  if (top_size_ < kShown) ++top_size_;
  for (size_t i = top_size_ - 1; i > place; --i) top_[i] = top_[i - 1];
  top_[place] = entry;
}

int32_t ScoreRanking::rank() const {
  if (!found_) return 0;
  int64_t above = found_earlier_equal_;
  for (int32_t key = found_key_ + 1; key <= highest_; ++key) {
    above += at_key_[slot(static_cast<int16_t>(key))];
  }
  return static_cast<int32_t>(above + 1);
}

void ScoreRanking::add(const ResponseBlock& block, const CallerSet& callers) {
  const bool by_points = key_ == ScoreKey::kPoints;
  int32_t* const at_key = at_key_.data();
  // A record enters the first ten only above this: anything while fewer than
  // ten are shown, then a key above the tenth's.
  int32_t enters_above = top_size_ < kShown ? INT32_MIN : key_of(top_[kShown - 1]);
  int16_t highest = highest_;
  for (size_t i = 0; i < block.size(); ++i) {
    const int16_t points = block.points_scored(i);
    const int16_t correct = block.correct_count(i);
    const int16_t key = by_points ? points : correct;
    if (key > enters_above) {
      place({points, correct, block.user_number(i)}, key);
      if (top_size_ == kShown) enters_above = key_of(top_[kShown - 1]);
    }
    if (key > highest) highest = key;
    int32_t& equal = at_key[slot(key)];
    // A later record with an equal key places lower.
    if (callers[static_cast<uint16_t>(block.user_number(i))] && (!found_ || key > found_key_)) {
      found_ = true;
      found_key_ = key;
      found_earlier_equal_ = equal;
    }
    ++equal;
  }
  highest_ = highest;
}
