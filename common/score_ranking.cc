#include "common/score_ranking.h"

#include "common/fixed_field.h"

namespace {

// Where the two keys lie in a response record (its explicit layout).
constexpr size_t kCorrectAt = 52;
constexpr size_t kPointsAt = 54;
// The slots counted from the start: above any right-answer count (at most 50)
// or points total (at most 50 questions of 100 points) a quiz gives.
constexpr size_t kCorrectSlots = 64;
constexpr size_t kPointsSlots = 5120;
constexpr size_t kEverySlot = 65536;

}  // namespace

ScoreRanking::ScoreRanking(ScoreKey key)
    : key_(key), at_key_(key == ScoreKey::kPoints ? kPointsSlots : kCorrectSlots, 0) {}

void ScoreRanking::place(const ScoreEntry& entry, int16_t key) {
  // After every shown record whose key is not lower: equal keys stay in file order.
  size_t place = 0;
  while (place < top_size_ && key_of(top_[place]) >= key) ++place;
  if (top_size_ < kShown) ++top_size_;
  for (size_t i = top_size_ - 1; i > place; --i) top_[i] = top_[i - 1];
  top_[place] = entry;
}

[[gnu::noinline]] void ScoreRanking::count_every_key() { at_key_.resize(kEverySlot, 0); }

int32_t ScoreRanking::rank() const {
  if (!found_) return 0;
  int64_t above = found_earlier_equal_;
  for (int32_t key = found_key_ + 1; key <= highest_; ++key) {
    const size_t s = slot(static_cast<int16_t>(key));
    if (s < at_key_.size()) above += at_key_[s];
  }
  return static_cast<int32_t>(above + 1);
}

template <size_t kKeyAt, bool kLook>
size_t ScoreRanking::add_records(const char* records, size_t n, const CallerSet& callers,
                                 int16_t user) {
  // Everything the loop keeps is local, so nothing is reloaded after each
  // count's store; what is rare (a record entering the first ten, one of the
  // asked callers, a key outside the slots, the record looked for) leaves the
  // loop for a call.
  int32_t* at_key = at_key_.data();
  size_t slots = at_key_.size();
  int32_t enters_above = top_size_ < kShown ? INT32_MIN : key_of(top_[kShown - 1]);
  int16_t highest = highest_;
  const char* const end = records + n * ResponseRecord::kSize;
  for (const char* record = records; record != end; record += ResponseRecord::kSize) {
    const int16_t key = get_int16(record + kKeyAt);
    const int16_t number = get_int16(record);
    const size_t s = slot(key);
    if (s >= slots) [[unlikely]] {
      count_every_key();
      at_key = at_key_.data();
      slots = at_key_.size();
    }
    if (key > highest) highest = key;
    if (key > enters_above) [[unlikely]] enters_above = enter(record, key);
    if (callers[static_cast<uint16_t>(number)]) [[unlikely]] note_caller(key, at_key[s]);
    ++at_key[s];
    if (kLook && number == user) [[unlikely]] {
      highest_ = highest;
      const char* next = record + ResponseRecord::kSize;
      add_records<kKeyAt, false>(next, static_cast<size_t>(end - next) / ResponseRecord::kSize,
                                 callers, 0);
      return static_cast<size_t>(record - records) / ResponseRecord::kSize;
    }
  }
  highest_ = highest;
  return n;
}

[[gnu::noinline]] int32_t ScoreRanking::enter(const char* record, int16_t key) {
  place({get_int16(record + kPointsAt), get_int16(record + kCorrectAt), get_int16(record)}, key);
  return top_size_ < kShown ? INT32_MIN : key_of(top_[kShown - 1]);
}

[[gnu::noinline]] void ScoreRanking::note_caller(int16_t key, int32_t earlier_equal) {
  // A later record with an equal key places lower.
  if (!found_ || key > found_key_) {
    found_ = true;
    found_key_ = key;
    found_earlier_equal_ = earlier_equal;
  }
}

void ScoreRanking::add(const ResponseBlock& block, const CallerSet& callers) {
  add(block, callers, nullptr);
}

size_t ScoreRanking::add(const ResponseBlock& block, const CallerSet& callers,
                         const int16_t* user) {
  const char* records = block.size() > 0 ? block.record(0) : nullptr;
  const size_t n = block.size();
  if (key_ == ScoreKey::kPoints) {
    return user != nullptr ? add_records<kPointsAt, true>(records, n, callers, *user)
                           : add_records<kPointsAt, false>(records, n, callers, 0);
  }
  return user != nullptr ? add_records<kCorrectAt, true>(records, n, callers, *user)
                         : add_records<kCorrectAt, false>(records, n, callers, 0);
}
