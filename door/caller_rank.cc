#include "door/caller_rank.h"

int32_t CallerRank(const ScoreRanking& ranking, const CallerLookup& callers) {
  return ranking.first_place_of(callers.matching);
}
