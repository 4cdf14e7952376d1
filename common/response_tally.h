#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/response_file.h"

// What a pass over a response file gathers for the results walk and the
// score summary: the records passed, how many of them hold each letter at one
// question, and the sums of their right answers and points.
struct ResponseTally {
  int32_t records = 0;
  std::array<int32_t, 256> chose{};  // by the letter's code
  int64_t correct_total = 0;
  int64_t points_total = 0;

  // Adds a block's records; `question` 1 to 50 counts their letters there,
  // any other counts none.
  void add(const ResponseBlock& block, size_t question);
  // The same, looking in the same loop for the first record of `*user` when
  // `user` is not null: its place in the block, else block.size() (what
  // ResponseBlock::find answers).
  size_t add(const ResponseBlock& block, size_t question, const int16_t* user);
};
