#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "door/sort_scores.h"

// The 1-based position, in the sorted table, of the first entry whose caller's
// StoredName contains `caller_name` (the same case-sensitive substring test as
// FindOrAddCaller); 0 when none does. `names` is the whole caller file.
int32_t CallerRank(const std::vector<ScoreEntry>& table, const std::vector<std::string>& names,
                   const std::string& caller_name);

// True when the StoredName field belongs to the caller named `caller_name`.
bool NameMatches(const std::string& stored_name, const std::string& caller_name);
