#include "common/caller_names.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/caller_file.h"
#include "common/record_file.h"
#include "platform/dos/dos_file.h"

namespace {

const char kCallerFile[] = "ZTUSERS.DAT";
constexpr size_t kField = UserRecord::kSize;

// The caller file opened for reading, unless it is open already, and its
// records that a 16-bit caller number can name (1 to 32767); no file, no
// records.
int64_t open_callers(DosFile* file) {
  if (!file->is_open()) {
    DosError error = kDosOk;
    *file = DosFile::open(kCallerFile, DosAccess::kRead, &error);
    // The caller file is made at start-up; without one there is nobody.
    if (error == kDosFileNotFound) return 0;
    check_dos(error, kCallerFile);
  }
  int64_t length = 0;
  check_dos(file->length(&length), kCallerFile);
  return std::min<int64_t>(length / static_cast<int64_t>(kField), 32767);
}

}  // namespace

void MarkCallersNamed(const char* records, size_t n, size_t first, const std::string& caller_name,
                      CallerSet* named) {
  // One search over a whole block, not one per record, finds the records
  // that may match (every field that holds the name, cut to the field as a
  // stored name is); NameMatches decides each of them.
  const std::string wanted = caller_name.substr(0, std::min(caller_name.size(), kField));
  const char* end = records + n * kField;
  size_t next = 0;  // the first record of the block not yet decided
  for (const char* from = records; from < end;) {
    const void* found = memmem(from, static_cast<size_t>(end - from), wanted.data(), wanted.size());
    const char* hit = found != nullptr ? static_cast<const char*>(found) : end;
    const size_t record = static_cast<size_t>(hit - records) / kField;
    for (; next < std::min(record, n); ++next) (*named)[first + next] = false;
    if (hit == end) break;
    if (NameMatches(std::string_view(records + record * kField, kField), caller_name)) {
      (*named)[first + next++] = true;
      from = records + next * kField;
    } else {
      from = hit + 1;  // it ran on into the next field
    }
  }
}

NamedCallers NoCallersYet(const std::string& caller_name) {
  NamedCallers none;
  none.Name = caller_name;
  // Until a record says otherwise every number reads as the blank name.
  if (NameMatches(std::string(kField, ' '), caller_name)) none.Named.set();
  return none;
}

void AddCallerRecords(NamedCallers* named, const char* records, size_t n) {
  if (n == 0) return;
  MarkCallersNamed(records, n, static_cast<size_t>(named->Records) + 1, named->Name, &named->Named);
  named->Records += static_cast<int64_t>(n);
  named->LastRecord.assign(records + (n - 1) * kField, kField);
}

namespace {

NamedCallers search_named(DosFile& file, const std::string& caller_name,
                          const NamedCallers& earlier) {
  const int64_t records = open_callers(&file);
  // The earlier search may carry on only over the same file grown.
  const bool may_carry_on =
      earlier.Name == caller_name && earlier.Records > 0 && earlier.Records <= records;
  std::string last(kField, ' ');
  if (may_carry_on) {
    size_t got = 0;
    check_dos(file.read_at((earlier.Records - 1) * static_cast<int64_t>(kField), last.data(),
                           kField, &got),
              kCallerFile);
  }
  NamedCallers now =
      may_carry_on && last == earlier.LastRecord ? earlier : NoCallersYet(caller_name);
  const int64_t from = now.Records;
  if (records == from) return now;
  if (from == 0) {
    read_record_blocks(file, kField, records, [&](const char* block, size_t n) {
      AddCallerRecords(&now, block, n);
      return true;
    });
    return now;
  }
  // The callers added since: a few records at the file's end.
  std::vector<char> added(static_cast<size_t>(records - from) * kField);
  size_t got = 0;
  check_dos(file.read_at(from * static_cast<int64_t>(kField), added.data(), added.size(), &got),
            kCallerFile);
  AddCallerRecords(&now, added.data(), got / kField);
  return now;
}

// The names end to end, kField bytes each.
std::string read_names(DosFile& file, const std::vector<int16_t>& numbers) {
  std::string names(numbers.size() * kField, ' ');
  const int64_t count = open_callers(&file);
  // Many names (every caller of a report) come from one read of the records
  // they can lie in, a caller number being at most 32,767; a few from a read each.
  constexpr size_t kOneReadFrom = 64;
  if (numbers.size() >= kOneReadFrom) {
    const int64_t reachable = std::min<int64_t>(count, INT16_MAX);
    std::vector<char> all(static_cast<size_t>(reachable) * kField);
    size_t got = 0;
    // No caller file (or an empty one): every name is blank.
    if (!all.empty()) check_dos(file.read_at(0, all.data(), all.size(), &got), kCallerFile);
    const auto whole = static_cast<int64_t>(got / kField);
    for (size_t i = 0; i < numbers.size(); ++i) {
      if (numbers[i] < 1 || numbers[i] > whole) continue;
      std::memcpy(names.data() + i * kField,
                  all.data() + static_cast<size_t>(numbers[i] - 1) * kField, kField);
    }
    return names;
  }
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] < 1 || numbers[i] > count) continue;
    size_t got = 0;
    check_dos(file.read_at((numbers[i] - 1) * static_cast<int64_t>(kField),
                           names.data() + i * kField, kField, &got),
              kCallerFile);
  }
  return names;
}

std::vector<std::string> split_names(const std::string& bytes) {
  std::vector<std::string> names(bytes.size() / kField);
  for (size_t i = 0; i < names.size(); ++i) names[i].assign(bytes, i * kField, kField);
  return names;
}

}  // namespace

NamedCallers CallersNamedSince(const std::string& caller_name, const NamedCallers& earlier) {
  DosFile file;
  return search_named(file, caller_name, earlier);
}

CallerSet CallersNamed(const std::string& caller_name) {
  return CallersNamedSince(caller_name, NamedCallers{}).Named;
}

std::vector<std::string> StoredNames(const std::vector<int16_t>& numbers) {
  DosFile file;
  return split_names(read_names(file, numbers));
}

std::string StoredNameBytes(const std::vector<int16_t>& numbers) {
  DosFile file;
  return read_names(file, numbers);
}

CallerNameReader::CallerNameReader() = default;

NamedCallers CallerNameReader::named_since(const std::string& caller_name,
                                           const NamedCallers& earlier) {
  return search_named(file_, caller_name, earlier);
}

std::vector<std::string> CallerNameReader::stored_names(const std::vector<int16_t>& numbers) {
  return split_names(read_names(file_, numbers));
}
