#include "door/caller_names.h"

#include "door/caller_file.h"
#include "platform/dos_file.h"

namespace {
const char kCallerFile[] = "ZTUSERS.DAT";
const std::string kNoName(UserRecord::kSize, ' ');
}  // namespace

UserRecords::UserRecords(std::string bytes)
    : bytes_(std::move(bytes)), count_(bytes_.size() / UserRecord::kSize) {}

std::string_view UserRecords::stored_name(int32_t n) const {
  if (n < 1 || static_cast<size_t>(n) > count_) return kNoName;
  return std::string_view(bytes_).substr((static_cast<size_t>(n) - 1) * UserRecord::kSize,
                                         UserRecord::kSize);
}

UserRecords ReadAllUserRecords() {
  DosError error = kDosOk;
  DosFile file = DosFile::open(kCallerFile, DosAccess::kRead, &error);
  // The caller file is made at start-up; without one no name can match.
  if (error == kDosFileNotFound) return UserRecords("");
  check_dos(error, kCallerFile);
  int64_t length = 0;
  check_dos(file.length(&length), kCallerFile);
  std::string all(static_cast<size_t>(length), ' ');
  size_t got = 0;
  check_dos(file.read_at(0, all.data(), all.size(), &got), kCallerFile);
  all.resize(got);
  return UserRecords(std::move(all));
}
