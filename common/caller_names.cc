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
constexpr int64_t kLastNumber = INT16_MAX;

// The caller file opened for reading, unless it is open already; false when
// there is none (it is made at start-up; without one there is nobody).
bool open_callers(DosFile* file) {
  if (file->is_open()) return true;
  DosError error = kDosOk;
  *file = DosFile::open(kCallerFile, DosAccess::kRead, &error);
  if (error == kDosFileNotFound) return false;
  check_dos(error, kCallerFile);
  return true;
}

// The records of an open caller file that a 16-bit caller number can name
// (1 to 32767).
int64_t reachable_records(const DosFile& file) {
  int64_t length = 0;
  check_dos(file.length(&length), kCallerFile);
  return std::min<int64_t>(length / static_cast<int64_t>(kField), kLastNumber);
}

// Bytes from record `first` (from 1) on, as many as `size` or as the file
// holds; the count read tells which records are whole, so the file's length
// need not be asked first.
std::vector<char> read_from_record(const DosFile& file, int64_t first, size_t size) {
  std::vector<char> bytes(size);
  size_t got = 0;
  check_dos(file.read_at((first - 1) * static_cast<int64_t>(kField), bytes.data(), size, &got),
            kCallerFile);
  bytes.resize(got);
  return bytes;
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

// The earlier search carried on when it may be: the same name, its last
// record still as it was (the same file, as long or longer). The last record
// and the callers added since come in one read; nothing added is the usual
// case.
bool carry_on(const DosFile& file, const NamedCallers& earlier, NamedCallers* now) {
  if (earlier.Records <= 0 || earlier.Records > kLastNumber) return false;
  constexpr int64_t kFirstRead = 160;  // records: the last one and those added since
  std::vector<char> bytes = read_from_record(file, earlier.Records, kFirstRead * kField);
  if (bytes.size() < kField ||
      std::string_view(bytes.data(), kField) != std::string_view(earlier.LastRecord)) {
    return false;
  }
  if (bytes.size() == kFirstRead * kField && earlier.Records + kFirstRead - 1 < kLastNumber) {
    // Many were added: the rest of those a number can name.
    const int64_t from = earlier.Records + kFirstRead;
    const int64_t records = reachable_records(file);
    if (records >= from) {
      const std::vector<char> rest =
          read_from_record(file, from, static_cast<size_t>(records - from + 1) * kField);
      bytes.insert(bytes.end(), rest.begin(), rest.end());
    }
  }
  const int64_t whole = static_cast<int64_t>(bytes.size() / kField);
  const int64_t added = std::min<int64_t>(whole - 1, kLastNumber - earlier.Records);
  *now = earlier;
  AddCallerRecords(now, bytes.data() + kField, static_cast<size_t>(added));
  return true;
}

NamedCallers search_named(DosFile& file, const std::string& caller_name,
                          const NamedCallers& earlier) {
  if (!open_callers(&file)) return NoCallersYet(caller_name);
  NamedCallers now;
  if (earlier.Name == caller_name && carry_on(file, earlier, &now)) return now;
  // Another name, another file, or a file cut short: every record afresh.
  now = NoCallersYet(caller_name);
  read_record_blocks(file, kField, reachable_records(file), [&](const char* block, size_t n) {
    AddCallerRecords(&now, block, n);
    return true;
  });
  return now;
}

// The names end to end, kField bytes each; blank where a number names no
// whole record.
std::string read_names(DosFile& file, const std::vector<int16_t>& numbers) {
  std::string names(numbers.size() * kField, ' ');
  if (!open_callers(&file)) return names;
  // Many names (every caller of a report) come from one read of the records
  // they can lie in, a caller number being at most 32,767.
  constexpr size_t kOneReadFrom = 64;
  if (numbers.size() >= kOneReadFrom) {
    const int64_t reachable = reachable_records(file);
    std::vector<char> all(static_cast<size_t>(reachable) * kField);
    size_t got = 0;
    // An empty caller file: every name is blank.
    if (!all.empty()) check_dos(file.read_at(0, all.data(), all.size(), &got), kCallerFile);
    const auto whole = static_cast<int64_t>(got / kField);
    for (size_t i = 0; i < numbers.size(); ++i) {
      if (numbers[i] < 1 || numbers[i] > whole) continue;
      std::memcpy(names.data() + i * kField,
                  all.data() + static_cast<size_t>(numbers[i] - 1) * kField, kField);
    }
    return names;
  }
  // A few (the top ten) in order of their records, those near one another
  // from one read: a read costs more than the few kilobytes between them.
  constexpr int64_t kNearRecords = 8192 / kField;
  std::vector<size_t> order;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] >= 1) order.push_back(i);
  }
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return numbers[a] < numbers[b]; });
  for (size_t from = 0; from < order.size();) {
    size_t to = from + 1;
    while (to < order.size() && numbers[order[to]] - numbers[order[to - 1]] <= kNearRecords) ++to;
    const int64_t first = numbers[order[from]];
    const int64_t last = numbers[order[to - 1]];
    const std::vector<char> bytes =
        read_from_record(file, first, static_cast<size_t>(last - first + 1) * kField);
    for (; from < to; ++from) {
      const auto at = static_cast<size_t>(numbers[order[from]] - first) * kField;
      if (at + kField <= bytes.size()) {
        std::memcpy(names.data() + order[from] * kField, bytes.data() + at, kField);
      }
    }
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
