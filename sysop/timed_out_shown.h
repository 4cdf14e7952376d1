#pragma once

#include "sysop/selection_results.h"

// Whether a report shows how many callers ran out of time at a question: at
// every question of a timed selection, and wherever one did (a selection
// timed once and not now). JSON gives the count always.
inline bool ShowsTimedOut(const SelectionResults& results, const QuestionResult& question) {
  return flag_on(results.menu.Timed) || question.timed_out > 0;
}
