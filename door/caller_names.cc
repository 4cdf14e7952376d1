#include "door/caller_names.h"

#include "door/caller_file.h"
#include "platform/dos_file.h"

namespace {
const char kCallerFile[] = "ZTUSERS.DAT";
}  // namespace

std::vector<std::string> ReadAllUserRecords() {
  std::vector<std::string> names;
  DosError error = kDosOk;
  DosFile file = DosFile::open(kCallerFile, DosAccess::kRead, &error);
  // The caller file is made at start-up; without one no name can match.
  if (error == kDosFileNotFound) return names;
  check_dos(error, kCallerFile);
  int64_t length = 0;
  check_dos(file.length(&length), kCallerFile);
  const size_t count = static_cast<size_t>(length) / UserRecord::kSize;
  std::string all(count * UserRecord::kSize, ' ');
  size_t got = 0;
  check_dos(file.read_at(0, all.data(), all.size(), &got), kCallerFile);
  names.reserve(got / UserRecord::kSize);
  for (size_t at = 0; at + UserRecord::kSize <= got; at += UserRecord::kSize) {
    names.push_back(all.substr(at, UserRecord::kSize));
  }
  return names;
}

std::string StoredNameOf(const std::vector<std::string>& names, int32_t n) {
  if (n < 1 || static_cast<size_t>(n) > names.size()) return std::string(UserRecord::kSize, ' ');
  return names[static_cast<size_t>(n) - 1];
}
