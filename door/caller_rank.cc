#include "door/caller_rank.h"

#include "door/caller_names.h"

bool NameMatches(const std::string& stored_name, const std::string& caller_name) {
  return stored_name.find(caller_name) != std::string::npos;
}

int32_t CallerRank(const std::vector<ScoreEntry>& table, const std::vector<std::string>& names,
                   const std::string& caller_name) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (NameMatches(StoredNameOf(names, table[i].UserNumber), caller_name)) {
      return static_cast<int32_t>(i + 1);
    }
  }
  return 0;
}
