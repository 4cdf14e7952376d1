#pragma once

#include <cstdint>

#include "door/caller_names.h"
#include "door/score_ranking.h"

// The 1-based place, in the top ten's order, of the first response whose
// caller's StoredName contains the current caller's name; 0 when none does.
int32_t CallerRank(const ScoreRanking& ranking, const CallerLookup& callers);
