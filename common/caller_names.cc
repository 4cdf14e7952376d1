#include "common/caller_names.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/caller_file.h"
#include "common/record_file.h"
#include "platform/dos/dos_file.h"

namespace {

const char kCallerFile[] = "ZTUSERS.DAT";
constexpr size_t kField = UserRecord::kSize;

// The caller file opened for reading and its records that a 16-bit caller
// number can name (1 to 32767); no file, no records.
int64_t open_callers(DosFile* file) {
  DosError error = kDosOk;
  *file = DosFile::open(kCallerFile, DosAccess::kRead, &error);
  // The caller file is made at start-up; without one there is nobody.
  if (error == kDosFileNotFound) return 0;
  check_dos(error, kCallerFile);
  int64_t length = 0;
  check_dos(file->length(&length), kCallerFile);
  return std::min<int64_t>(length / static_cast<int64_t>(kField), 32767);
}

}  // namespace

CallerSet CallersNamed(const std::string& caller_name) {
  CallerSet named;
  // Until a record says otherwise every number reads as the blank name.
  const bool blank_matches = NameMatches(std::string(kField, ' '), caller_name);
  if (blank_matches) named.set();
  DosFile file;
  const int64_t count = open_callers(&file);
  if (count == 0) return named;
  // One search over a whole block, not one per record, finds the records
  // that may match (every field that holds the name, cut to the field as a
  // stored name is); NameMatches decides each of them.
  const std::string wanted = caller_name.substr(0, std::min(caller_name.size(), kField));
  size_t first = 1;
  read_record_blocks(file, kField, count, [&](const char* records, size_t n) {
    const char* end = records + n * kField;
    size_t next = 0;  // the first record of the block not yet decided
    for (const char* from = records; from < end;) {
      const void* found =
          memmem(from, static_cast<size_t>(end - from), wanted.data(), wanted.size());
      const char* hit = found != nullptr ? static_cast<const char*>(found) : end;
      const size_t record = static_cast<size_t>(hit - records) / kField;
      if (blank_matches) {
        for (; next < std::min(record, n); ++next) named[first + next] = false;
      } else {
        next = std::min(record, n);
      }
      if (hit == end) break;
      if (NameMatches(std::string_view(records + record * kField, kField), caller_name)) {
        named[first + next++] = true;
        from = records + next * kField;
      } else {
        from = hit + 1;  // it ran on into the next field
      }
    }
    first += n;
    return true;
  });
  return named;
}

std::vector<std::string> StoredNames(const std::vector<int16_t>& numbers) {
  std::vector<std::string> names(numbers.size(), std::string(kField, ' '));
  DosFile file;
  const int64_t count = open_callers(&file);
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] < 1 || numbers[i] > count) continue;
    size_t got = 0;
    check_dos(file.read_at((numbers[i] - 1) * static_cast<int64_t>(kField), names[i].data(), kField,
                           &got),
              kCallerFile);
  }
  return names;
}
