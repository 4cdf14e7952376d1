#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "door/score_ranking.h"

// True when the StoredName field belongs to the caller named `caller_name`:
// the same case-sensitive substring test as FindOrAddCaller.
bool NameMatches(std::string_view stored_name, const std::string& caller_name);

// What the top ten needs from the caller file ZTUSERS.DAT, from one pass over
// it in blocks: the names of the ranked callers, and every caller number
// whose name matches the current caller's.
struct CallerLookup {
  // The StoredName (all 25 characters) of each number asked for, in that
  // order; blanks for a number with no record, as ReadUserRecord answers.
  std::vector<std::string> names;
  // Numbers with no record count as their blank name does.
  CallerSet matching;
};

// A missing caller file reads as one without records.
CallerLookup LookUpCallers(const std::vector<int16_t>& numbers, const std::string& caller_name);
