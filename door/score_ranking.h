#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

// One response record as the top ten ranks it.
struct ScoreEntry {
  int16_t Points = 0;
  int16_t Correct = 0;
  int16_t UserNumber = 0;
};

// What the table is ranked by: points when the selection awards them, else
// the right answers. Ties in points are not broken by right answers.
enum class ScoreKey { kPoints, kCorrect };

// Caller numbers as the 16 bits a response record holds them in.
using CallerSet = std::bitset<65536>;

// The top ten's order (highest key first, equal keys in the order the callers
// finished: what a stable sort of every response, highest first, gives),
// kept without holding the responses. The first ten places are a partial
// selection; for a caller's rank, each caller number keeps its best-placed
// record and each key value its number of records, so that the place of any
// record is the records above its key plus the earlier ones at its key.
// Memory stays the same however many records the file holds.
class ScoreRanking {
 public:
  static constexpr size_t kShown = 10;

  explicit ScoreRanking(ScoreKey key);
  // The next response record, in file order.
  void add(const ScoreEntry& entry);
  // The first places, at most ten, best first.
  const ScoreEntry* top() const { return top_.data(); }
  size_t top_size() const { return top_size_; }
  // The 1-based place of the best-placed record of any caller number in
  // `callers`; 0 when none of them has a record.
  int32_t first_place_of(const CallerSet& callers) const;

 private:
  int16_t key_of(const ScoreEntry& entry) const {
    return key_ == ScoreKey::kPoints ? entry.Points : entry.Correct;
  }
  static size_t slot(int16_t value) { return static_cast<uint16_t>(value); }

  // A caller number's best-placed record: its key and how many records with
  // that key came before it.
  struct Best {
    int16_t key = 0;
    bool seen = false;
    int32_t earlier_equal = 0;
  };

  ScoreKey key_;
  std::array<ScoreEntry, kShown> top_{};
  size_t top_size_ = 0;
  std::vector<int32_t> at_key_;  // records per key value, by slot()
  std::vector<Best> best_;       // by caller number, slot()
};
