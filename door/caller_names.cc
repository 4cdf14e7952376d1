#include "door/caller_names.h"

#include <algorithm>

#include "common/record_file.h"
#include "door/caller_file.h"
#include "platform/dos_file.h"

namespace {
const char kCallerFile[] = "ZTUSERS.DAT";
}  // namespace

bool NameMatches(std::string_view stored_name, const std::string& caller_name) {
  return stored_name.find(caller_name) != std::string_view::npos;
}

CallerLookup LookUpCallers(const std::vector<int16_t>& numbers, const std::string& caller_name) {
  const std::string blank(UserRecord::kSize, ' ');
  CallerLookup lookup;
  lookup.names.assign(numbers.size(), blank);
  // Until a record says otherwise every number reads as the blank name.
  if (NameMatches(blank, caller_name)) lookup.matching.set();

  DosError error = kDosOk;
  DosFile file = DosFile::open(kCallerFile, DosAccess::kRead, &error);
  // The caller file is made at start-up; without one no record can match.
  if (error == kDosFileNotFound) return lookup;
  check_dos(error, kCallerFile);
  int64_t length = 0;
  check_dos(file.length(&length), kCallerFile);
  // A response names its caller in 16 bits: records past 32767 are nobody's.
  const int64_t count = std::min<int64_t>(length / static_cast<int64_t>(UserRecord::kSize), 32767);
  int32_t first = 1;
  read_record_blocks(file, UserRecord::kSize, count, [&](const char* records, size_t n) {
    const auto last = static_cast<int32_t>(first + static_cast<int32_t>(n) - 1);
    for (size_t i = 0; i < n; ++i) {
      const std::string_view name(records + i * UserRecord::kSize, UserRecord::kSize);
      lookup.matching[static_cast<size_t>(first) + i] = NameMatches(name, caller_name);
    }
    for (size_t j = 0; j < numbers.size(); ++j) {
      if (numbers[j] >= first && numbers[j] <= last) {
        lookup.names[j].assign(
            records + static_cast<size_t>(numbers[j] - first) * UserRecord::kSize,
            UserRecord::kSize);
      }
    }
    first = last + 1;
    return true;
  });
  return lookup;
}
