/*
 * Prints the closing score lines of a quiz. The first overload runs through the response file
 * once, adding each block to a tally and looking for the caller's record on the way, then hands
 * the totals to the second, which does the printing. Code that already has a tally enters at the
 * second.
 */
#include "door/score_summary.h"

#include <cstdint>

#include "common/menu_file.h"
#include "common/percent_text.h"
#include "common/quiz_average.h"
#include "common/response_file.h"
#include "common/response_tally.h"
#include "comms/door_colours.h"
#include "comms/output.h"
#include "door/coloured_text.h"
#include "door/door_state.h"
#include "door/number_text.h"

void ShowScoreSummary(const MenuRecord& menu, const ResponseRecord& own) {
  ResponseTally tally;
  bool found = false;
  ReadResponseBlocks(menu, [&](const ResponseBlock& block) {
    // The caller's number goes in only until a block reports a match, an index below its size;
    // later blocks are just added up.
    const size_t at = tally.add(block, 0, found ? nullptr : &UserNumber);
    found = found || at < block.size();
  });
  ShowScoreSummary(menu, tally, found ? &own : nullptr);
}

void ShowScoreSummary(const MenuRecord& menu, const ResponseTally& tally,
                      const ResponseRecord* own) {
  const int64_t count = tally.records;
  const int64_t correct_total = tally.correct_total;
  const int64_t points_total = tally.points_total;

  new_lines(1);
  if (own != nullptr) {
    put_coloured(ansi::kLightGrey, "Correct Answers : ");
    put_coloured(ansi::kYellow, NumberText(own->CorrectCount));
    put_coloured(ansi::kLightGrey, "   Pct : ");
    put_coloured(ansi::kYellow, PercentText(own->CorrectCount, menu.NumberOfQuestions) + "   ");
  }
  put_coloured(ansi::kLightGrey, "Quiz Avg : ");
  // The share is taken of all questions put to everyone: 3 right from 2 records of 2 questions is
  // 3 of 4, 75.0%.
  put_coloured(ansi::kYellow, AverageText(correct_total, int64_t{menu.NumberOfQuestions} * count));
  new_lines(1);
  if (menu.PointValues == 'Y') {
    if (own != nullptr) {
      put_coloured(ansi::kLightGrey, "Points Scored : ");
      put_coloured(ansi::kYellow, NumberText(own->PointsScored) + "   ");
    }
    // Points average per record, not per question: 10 and 30 give 20.
    const int64_t average = PointsAverage(points_total, count);
    put_coloured(ansi::kLightGrey, "Quiz Avg : ");
    put_coloured(ansi::kYellow, LongNumberText(static_cast<int32_t>(average)));
    new_lines(1);
  }
}
