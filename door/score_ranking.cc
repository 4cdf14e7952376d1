#include "door/score_ranking.h"

ScoreRanking::ScoreRanking(ScoreKey key) : key_(key), at_key_(65536, 0), best_(65536) {}

void ScoreRanking::add(const ScoreEntry& entry) {
  const int16_t key = key_of(entry);
  // Its place among the first ten: after every shown record whose key is not
  // lower, so equal keys stay in file order.
  size_t place = 0;
  while (place < top_size_ && key_of(top_[place]) >= key) ++place;
  if (place < kShown) {
    if (top_size_ < kShown) ++top_size_;
    for (size_t i = top_size_ - 1; i > place; --i) top_[i] = top_[i - 1];
    top_[place] = entry;
  }
  int32_t& equal = at_key_[slot(key)];
  Best& best = best_[slot(entry.UserNumber)];
  // A later record of the same caller places better only with a higher key.
  if (!best.seen || key > best.key) best = {key, true, equal};
  ++equal;
}

int32_t ScoreRanking::first_place_of(const CallerSet& callers) const {
  const Best* first = nullptr;
  for (size_t n = 0; n < best_.size(); ++n) {
    const Best& best = best_[n];
    if (!best.seen || !callers[n]) continue;
    if (first == nullptr || best.key > first->key ||
        (best.key == first->key && best.earlier_equal < first->earlier_equal)) {
      first = &best;
    }
  }
  if (first == nullptr) return 0;
  int64_t above = first->earlier_equal;
  for (int32_t key = first->key + 1; key <= INT16_MAX; ++key) {
    above += at_key_[slot(static_cast<int16_t>(key))];
  }
  return static_cast<int32_t>(above + 1);
}
