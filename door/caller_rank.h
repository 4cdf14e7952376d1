#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "door/caller_file.h"
#include "door/caller_names.h"
#include "door/sort_scores.h"

// The 1-based position, in the sorted table, of the first entry whose caller's
// StoredName contains `caller_name` (the same case-sensitive substring test as
// FindOrAddCaller); 0 when none does.
int32_t CallerRank(const std::vector<ScoreEntry>& table, const UserRecords& callers,
                   const std::string& caller_name);
