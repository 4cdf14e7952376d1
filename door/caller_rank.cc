/*
 * Asks for one stored name per table entry, from the top, and stops at the first match; the table
 * must therefore already be in ranked order.
 */
#include "door/caller_rank.h"

int32_t CallerRank(const std::vector<ScoreEntry>& table, const UserRecords& callers,
                   const std::string& caller_name) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (NameMatches(callers.stored_name(table[i].UserNumber), caller_name)) {
      return static_cast<int32_t>(i + 1);
    }
  }
  return 0;
}
