#include "common/response_tally.h"

#include "common/fixed_field.h"

namespace {

struct Sums {
  int64_t correct = 0;
  int64_t points = 0;
};

// One loop over the records whichever way: each is touched once. kLetters
// counts the letters at byte `letter_at` into `chose`; kLook looks for the
// first record of `user` and answers its place (n when none).
template <bool kLetters, bool kLook>
size_t add_records(const char* records, size_t n, size_t letter_at, int32_t* chose, int16_t user,
                   Sums* sums) {
  int64_t correct = 0;
  int64_t points = 0;
  const char* const end = records + n * ResponseRecord::kSize;
#pragma GCC unroll 4
  for (const char* record = records; record != end; record += ResponseRecord::kSize) {
    correct += get_int16(record + ResponseRecord::kCorrectCountAt);
    points += get_int16(record + ResponseRecord::kPointsScoredAt);
    if (kLetters) ++chose[static_cast<unsigned char>(record[letter_at])];
    if (kLook && get_int16(record) == user) [[unlikely]] {
      sums->correct += correct;
      sums->points += points;
      const char* next = record + ResponseRecord::kSize;
      add_records<kLetters, false>(next, static_cast<size_t>(end - next) / ResponseRecord::kSize,
                                   letter_at, chose, 0, sums);
      return static_cast<size_t>(record - records) / ResponseRecord::kSize;
    }
  }
  sums->correct += correct;
  sums->points += points;
  return n;
}

}  // namespace

void ResponseTally::add(const ResponseBlock& block, size_t question) {
  add(block, question, nullptr);
}

size_t ResponseTally::add(const ResponseBlock& block, size_t question, const int16_t* user) {
  const size_t n = block.size();
  records += static_cast<int32_t>(n);
  if (n == 0) return 0;
  const char* const first = block.record(0);
  // The letter given to question k lies at byte 1 + k of a record.
  const bool letters = question >= 1 && question <= decltype(ResponseRecord::AnswerString)::kWidth;
  const size_t letter_at = 1 + question;
  Sums sums;
  size_t found = n;
  if (letters) {
    found = user != nullptr
                ? add_records<true, true>(first, n, letter_at, chose.data(), *user, &sums)
                : add_records<true, false>(first, n, letter_at, chose.data(), 0, &sums);
  } else {
    found = user != nullptr ? add_records<false, true>(first, n, 0, nullptr, *user, &sums)
                            : add_records<false, false>(first, n, 0, nullptr, 0, &sums);
  }
  correct_total += sums.correct;
  points_total += sums.points;
  return found;
}
