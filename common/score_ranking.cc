#include "common/score_ranking.h"

#include <algorithm>

#include "common/fixed_field.h"

namespace {

constexpr size_t kCorrectAt = ResponseRecord::kCorrectCountAt;
constexpr size_t kPointsAt = ResponseRecord::kPointsScoredAt;
// The slots counted from the start: above any right-answer count (at most 50)
// or points total (at most 50 questions of 100 points) a quiz gives.
constexpr size_t kCorrectSlots = 64;
constexpr size_t kPointsSlots = 5120;
constexpr size_t kEverySlot = 65536;

const CallerSet kNobody;

}  // namespace

ScoreRanking::ScoreRanking(ScoreKey key) : ScoreRanking(key, kNobody) {}

ScoreRanking::ScoreRanking(ScoreKey key, const CallerSet& callers)
    : key_(key),
      callers_(&callers),
      at_key_(key == ScoreKey::kPoints ? kPointsSlots : kCorrectSlots, 0) {
  // Mostly one caller is named like the caller: a comparison per record then
  // asks about it, not a look into the set. (The word-wise search is the
  // standard library's own; elsewhere the set is looked into.)
#if defined(__GLIBCXX__)
  size_t seen = 0;
  for (size_t n = callers._Find_first(); n < callers.size() && seen < 2;
       n = callers._Find_next(n)) {
    only_ = static_cast<int16_t>(static_cast<uint16_t>(n));
    ++seen;
  }
  asked_ = seen == 0 ? Asked::kNobody : seen == 1 ? Asked::kOne : Asked::kSet;
#else
  asked_ = callers.none() ? Asked::kNobody : Asked::kSet;
#endif
}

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
  // Every key above the found one up to the highest, the first place's: a
  // key from 0 up counts at its own slot, a negative one at 65,536 plus the
  // key.
  const int16_t highest = key_of(top_[0]);
  auto add_slots = [&](size_t from, size_t to) {
    to = std::min(to, at_key_.size());
    for (size_t s = from; s < to; ++s) above += at_key_[s];
  };
  if (found_key_ >= 0 || highest < 0) {
    add_slots(slot(found_key_) + 1, slot(highest) + 1);
  } else {
    add_slots(slot(found_key_) + 1, kEverySlot);
    add_slots(0, slot(highest) + 1);
  }
  return static_cast<int32_t>(above + 1);
}

int32_t ScoreRanking::key_limit() const {
  // Until ten are shown every record enters; so does any key from 0 up while
  // the tenth's is negative.
  if (top_size_ < kShown) return -1;
  const int32_t tenth = key_of(top_[kShown - 1]);
  if (tenth < 0) return -1;
  return std::min<int32_t>(tenth, static_cast<int32_t>(at_key_.size()) - 1);
}

[[gnu::noinline]] int32_t ScoreRanking::rare_key(const char* record, int16_t key) {
  if (slot(key) >= at_key_.size()) at_key_.resize(kEverySlot, 0);
  if (top_size_ < kShown || key > key_of(top_[kShown - 1])) {
    place({get_int16(record + kPointsAt), get_int16(record + kCorrectAt), get_int16(record)}, key);
  }
  return key_limit();
}

[[gnu::noinline]] void ScoreRanking::note_caller(int16_t key, int32_t earlier_equal) {
  // A later record with an equal key places lower.
  if (!found_ || key > found_key_) {
    found_ = true;
    found_key_ = key;
    found_earlier_equal_ = earlier_equal;
  }
}

bool ScoreRanking::asked(int16_t number) const {
  switch (asked_) {
    case Asked::kNobody: return false;
    case Asked::kOne: return number == only_;
    case Asked::kSet: break;
  }
  return (*callers_)[static_cast<uint16_t>(number)];
}

template <size_t kKeyAt, ScoreRanking::Asked kAsked, ScoreRanking::Look kLook>
size_t ScoreRanking::add_records(const char* records, size_t n, int16_t user) {
  // Each record takes its count and one branch, nearly never taken: its key
  // against one limit (outside the counts, or high enough to enter the first
  // ten), its caller number against the one asked about (or the set) and,
  // unless that serves, the one looked for, the comparisons joined without a
  // branch; what they catch leaves the loop for a call. Everything the loop
  // keeps is local, so nothing is reloaded after a count's store.
  int32_t* at_key = at_key_.data();
  int32_t limit = key_limit();
  const int16_t only = only_;
  const CallerSet& callers = *callers_;
  const char* const end = records + n * ResponseRecord::kSize;
#pragma GCC unroll 4
  for (const char* record = records; record != end; record += ResponseRecord::kSize) {
    const int16_t key = get_int16(record + kKeyAt);
    const int16_t number = get_int16(record);
    const auto s = static_cast<int32_t>(slot(key));
    bool rare = s > limit;
    if constexpr (kAsked == Asked::kOne) {
      rare |= number == only;
    } else if constexpr (kAsked == Asked::kSet) {
      rare |= callers[static_cast<uint16_t>(number)];
    }
    if constexpr (kLook == Look::kApart) rare |= number == user;
    if (!rare) [[likely]] {
      ++at_key[s];
      continue;
    }
    if (s > limit) {
      limit = rare_key(record, key);
      at_key = at_key_.data();
    }
    if (kAsked != Asked::kNobody && asked(number)) note_caller(key, at_key[s]);
    ++at_key[s];
    if (kLook != Look::kNo && number == user) {
      const char* next = record + ResponseRecord::kSize;
      add_records<kKeyAt, kAsked, Look::kNo>(
          next, static_cast<size_t>(end - next) / ResponseRecord::kSize, 0);
      return static_cast<size_t>(record - records) / ResponseRecord::kSize;
    }
  }
  return n;
}

template <size_t kKeyAt, ScoreRanking::Asked kAsked>
size_t ScoreRanking::add_records(const char* records, size_t n, const int16_t* user) {
  if (user == nullptr) return add_records<kKeyAt, kAsked, Look::kNo>(records, n, 0);
  if (kAsked != Asked::kNobody && asked(*user)) {
    return add_records<kKeyAt, kAsked, Look::kAsked>(records, n, *user);
  }
  return add_records<kKeyAt, kAsked, Look::kApart>(records, n, *user);
}

void ScoreRanking::add(const ResponseBlock& block) { add(block, nullptr); }

size_t ScoreRanking::add(const ResponseBlock& block, const int16_t* user) {
  const size_t n = block.size();
  if (n == 0) return 0;
  const char* const records = block.record(0);
  const bool points = key_ == ScoreKey::kPoints;
  switch (asked_) {
    case Asked::kNobody:
      return points ? add_records<kPointsAt, Asked::kNobody>(records, n, user)
                    : add_records<kCorrectAt, Asked::kNobody>(records, n, user);
    case Asked::kOne:
      return points ? add_records<kPointsAt, Asked::kOne>(records, n, user)
                    : add_records<kCorrectAt, Asked::kOne>(records, n, user);
    case Asked::kSet: break;
  }
  return points ? add_records<kPointsAt, Asked::kSet>(records, n, user)
                : add_records<kCorrectAt, Asked::kSet>(records, n, user);
}
