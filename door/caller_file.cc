/*
 * Stores callers as fixed-width records with no header, so a caller's number is simply the
 * record's position counted from 1. FindOrAddCaller turns a name into such a number, appending a
 * record when none matches, and ReadUserRecord turns a number back into the stored field. Both
 * open or create the same file and pass each error to check_dos.
 */
#include "door/caller_file.h"

#include <vector>

#include "common/basic_number.h"
#include "platform/dos_file.h"

namespace {

// Cut or blank-filled to the field's width.
void put_fixed_field(char* out, size_t width, const std::string& text) {
  for (size_t i = 0; i < width; ++i) out[i] = i < text.size() ? text[i] : ' ';
}

const char kCallerFile[] = "ZTUSERS.DAT";

}  // namespace

std::array<char, UserRecord::kSize> UserRecord::bytes() const {
  std::array<char, kSize> out{};
  put_fixed_field(out.data(), kSize, StoredName);
  return out;
}

UserRecord UserRecord::from_bytes(const char* bytes) {
  return UserRecord{std::string(bytes, kSize)};
}

int16_t FindOrAddCaller(const std::string& caller_name) {
  DosError error = kDosOk;
  DosFile file = DosFile::open_or_create(kCallerFile, &error);
  check_dos(error, kCallerFile);
  // Count, search and append as one step: another node may be adding its
  // caller at the same moment.
  DosFileLock lock(file);
  check_dos(lock.error(), kCallerFile);
  int64_t length = 0;
  check_dos(file.length(&length), kCallerFile);
  // Whole records only: with 25-byte records a file of 77 bytes counts as 3, and an append then
  // starts at byte 75, over the partial tail.
  const int64_t count = length / static_cast<int64_t>(UserRecord::kSize);
  std::vector<char> all(static_cast<size_t>(count) * UserRecord::kSize);
  size_t got = 0;
  check_dos(file.read_at(0, all.data(), all.size(), &got), kCallerFile);
  // The second bound keeps the search within the bytes really read, should the read return fewer
  // than asked for.
  for (int64_t n = 0; n < count && (n + 1) * UserRecord::kSize <= got; ++n) {
    std::string field(all.data() + n * UserRecord::kSize, UserRecord::kSize);
    if (field.find(caller_name) != std::string::npos) return to_int16(static_cast<double>(n + 1));
  }
  // Converted before the write, so whatever to_int16 does with a number too large for 16 bits
  // happens while the file is still unchanged.
  int16_t number = to_int16(static_cast<double>(count + 1));
  auto record = UserRecord{caller_name}.bytes();
  check_dos(file.write_at(count * static_cast<int64_t>(UserRecord::kSize), record.data(),
                          record.size()),
            kCallerFile);
  return number;
}

std::string ReadUserRecord(int32_t n) {
  std::string field(UserRecord::kSize, ' ');
  // Numbers start at 1; zero or less would give a negative file offset, so it is answered with
  // blanks before the file is opened.
  if (n < 1) return field;
  DosError error = kDosOk;
  DosFile file = DosFile::open_or_create(kCallerFile, &error);
  check_dos(error, kCallerFile);
  size_t got = 0;
  check_dos(file.read_at(static_cast<int64_t>(n - 1) * UserRecord::kSize, field.data(),
                         field.size(), &got),
            kCallerFile);
  // A short read means record n is absent or incomplete; a full-width blank field is returned
  // rather than a part of a name.
  if (got < UserRecord::kSize) return std::string(UserRecord::kSize, ' ');
  return field;
}
