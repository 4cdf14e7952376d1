#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/caller_names.h"
#include "common/response_file.h"

// One response record as the top ten ranks it.
struct ScoreEntry {
  int16_t Points = 0;
  int16_t Correct = 0;
  int16_t UserNumber = 0;
};

// What the table is ranked by: points when the selection awards them, else
// the right answers. Ties in points are not broken by right answers.
enum class ScoreKey { kPoints, kCorrect };

// The top ten's order (highest key first, equal keys in the order the callers
// finished: what a stable sort of every response, highest first, gives),
// kept without holding the responses: the first ten places by partial
// selection, and a count of records per key value, so that the place of the
// caller's best-placed record is the records above its key plus the earlier
// ones at its key. Memory stays the same however many records the file holds.
class ScoreRanking {
 public:
  static constexpr size_t kShown = 10;

  // `callers` holds the caller numbers whose rank is asked; it must stay as
  // it is while the ranking lives. Without it nobody's rank is asked.
  explicit ScoreRanking(ScoreKey key);
  ScoreRanking(ScoreKey key, const CallerSet& callers);
  // The records of a block of the response file, in file order.
  void add(const ResponseBlock& block);
  // The same, looking in the same loop for the first record of `*user` when
  // `user` is not null: its place in the block, else block.size() (what
  // ResponseBlock::find answers), so the block is gone through once.
  size_t add(const ResponseBlock& block, const int16_t* user);
  // The first places, at most ten, best first.
  const ScoreEntry* top() const { return top_.data(); }
  size_t top_size() const { return top_size_; }
  // The 1-based place of the best-placed record of a caller in `callers`; 0
  // when there was none.
  int32_t rank() const;

 private:
  // How a record's caller number is asked about: nobody is asked, one number
  // is, or the set decides.
  enum class Asked { kNobody, kOne, kSet };

  int16_t key_of(const ScoreEntry& entry) const {
    return key_ == ScoreKey::kPoints ? entry.Points : entry.Correct;
  }
  static size_t slot(int16_t value) { return static_cast<uint16_t>(value); }
  void place(const ScoreEntry& entry, int16_t key);
  // How the loop meets the record of the caller it looks for: it does not
  // look, the caller is one of the numbers asked about (as a caller is named
  // like themselves), so the one comparison serves both, or a comparison of
  // its own.
  enum class Look { kNo, kAsked, kApart };
  // The loop over a block's records, for one key field, one way of asking and
  // one way of looking.
  template <size_t kKeyAt, Asked kAsked, Look kLook>
  size_t add_records(const char* records, size_t n, int16_t user);
  template <size_t kKeyAt, Asked kAsked>
  size_t add_records(const char* records, size_t n, const int16_t* user);
  bool asked(int16_t number) const;
  // The loop's one look at a key: a slot above this is outside the counts or
  // may enter the first ten (or both), and is taken to rare_key.
  int32_t key_limit() const;
  // The loop's rare steps: a key beyond the counts' slots (they grow to every
  // 16-bit value), a record that enters the first ten; answers key_limit().
  // And one of the asked callers' records.
  int32_t rare_key(const char* record, int16_t key);
  void note_caller(int16_t key, int32_t earlier_equal);

  ScoreKey key_;
  const CallerSet* callers_;
  Asked asked_ = Asked::kNobody;
  int16_t only_ = 0;  // the one number asked about (kOne)
  std::array<ScoreEntry, kShown> top_{};
  size_t top_size_ = 0;
  // Records per key value, by slot(): the scores a quiz gives (0 to 50 right
  // answers, 0 to 5,000 points) at first, every 16-bit value once a record
  // holds another (a negative or damaged score), so that a ranking clears a
  // few kilobytes, not the 256 KB of every possible key.
  std::vector<int32_t> at_key_;
  bool found_ = false;
  int16_t found_key_ = 0;
  int32_t found_earlier_equal_ = 0;
};
