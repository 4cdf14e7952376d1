#include "common/caller_file.h"

#include <algorithm>
#include <memory>

#include "common/basic_number.h"
#include "common/caller_names.h"
#include "common/record_file.h"
#include "platform/dos/dos_file.h"

namespace {

const char kCallerFile[] = "ZTUSERS.DAT";

}  // namespace

std::string UserRecord::to_bytes() const { return StoredName.text(); }

UserRecord UserRecord::from_bytes(const std::string& bytes) {
  UserRecord record;
  record.StoredName.load(bytes.data());
  return record;
}

bool NameMatches(std::string_view stored_name, const std::string& caller_name) {
  const std::string_view name = std::string_view(caller_name).substr(0, UserRecord::kSize);
  return stored_name.find(name) != std::string_view::npos;
}

int16_t FindOrAddCaller(const std::string& caller_name, NamedCallers* named) {
  DosError error = kDosOk;
  DosFile file = DosFile::open_or_create(kCallerFile, &error);
  check_dos(error, kCallerFile);
  // Count, search and append as one step: another node may be adding its
  // caller at the same moment.
  DosFileLock lock(file);
  check_dos(lock.error(), kCallerFile);
  int64_t length = 0;
  check_dos(file.length(&length), kCallerFile);
  const int64_t count = length / static_cast<int64_t>(UserRecord::kSize);
  const size_t bytes = static_cast<size_t>(count) * UserRecord::kSize;
  // Every byte is read over before it is looked at.
  const auto all = std::make_unique_for_overwrite<char[]>(bytes);
  size_t got = 0;
  check_dos(file.read_at(0, all.get(), bytes, &got), kCallerFile);
  const auto whole = static_cast<int64_t>(got / UserRecord::kSize);
  int64_t searched = 0;  // records whose match the set already answers
  if (named != nullptr) {
    // The records a 16-bit caller number can name; the blank rule past them.
    *named = NoCallersYet(caller_name);
    AddCallerRecords(named, all.get(), static_cast<size_t>(std::min<int64_t>(whole, 32767)));
    for (int64_t n = 1; n <= named->Records; ++n) {
      if (named->Named[static_cast<size_t>(n)]) return to_int16(static_cast<double>(n));
    }
    searched = named->Records;
  }
  for (int64_t n = searched; n < whole; ++n) {
    const std::string_view field(all.get() + n * UserRecord::kSize, UserRecord::kSize);
    if (NameMatches(field, caller_name)) return to_int16(static_cast<double>(n + 1));
  }
  int16_t number = to_int16(static_cast<double>(count + 1));
  std::string record = UserRecord{caller_name}.to_bytes();
  check_dos(
      file.write_at(count * static_cast<int64_t>(UserRecord::kSize), record.data(), record.size()),
      kCallerFile);
  check_dos(lock.release(), kCallerFile);
  // The new record holds the name; a file that was short by a partial
  // record is searched afresh by whoever carries on.
  if (named != nullptr && whole == count && count < 32767) {
    AddCallerRecords(named, record.data(), 1);
  }
  return number;
}

std::string ReadUserRecord(int32_t n) {
  RecordFile<UserRecord> users(kCallerFile);
  if (n < 1 || n > users.count()) return std::string(UserRecord::kSize, ' ');
  return users.read(n).StoredName.text();
}
