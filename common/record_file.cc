#include "common/record_file.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/process/run_error.h"

namespace {

void check_number(int32_t n, const std::string& name) {
  if (n < 1) raise_run_error(kErrBadRecordNumber, "bad record number in " + name);
}

void check_size(const std::string& bytes, size_t size, const std::string& name) {
  if (bytes.size() != size) {
    raise_run_error(kErrIllegalFunctionCall, "record of wrong length for " + name);
  }
}

}  // namespace

RawRecordFile::RawRecordFile(const std::string& dos_name, size_t record_size, RecordOpen how)
    : size_(record_size) {
  DosError error;
  if (how == RecordOpen::kCreate) {
    file_ = DosFile::open_or_create(dos_name, &error);
  } else {
    file_ = DosFile::open(dos_name, DosAccess::kRead, &error);
    if (how == RecordOpen::kReadOrCreate && error == kDosFileNotFound) {
      file_ = DosFile::open_or_create(dos_name, &error);
    }
  }
  check_dos(error, dos_name);
}

int32_t RawRecordFile::count() const {
  int64_t length;
  check_dos(file_.length(&length), file_.name());
  return static_cast<int32_t>(length / static_cast<int64_t>(size_));
}

std::string RawRecordFile::read(int32_t n) const {
  check_number(n, file_.name());
  std::string bytes(size_, '\0');
  size_t got;
  check_dos(file_.read_at(static_cast<int64_t>(n - 1) * static_cast<int64_t>(size_), bytes.data(),
                          size_, &got),
            file_.name());
  return bytes;
}

void RawRecordFile::write(int32_t n, const std::string& bytes) const {
  check_number(n, file_.name());
  check_size(bytes, size_, file_.name());
  DosFileLock lock(file_);
  check_dos(lock.error(), file_.name());
  check_dos(file_.write_at(static_cast<int64_t>(n - 1) * static_cast<int64_t>(size_), bytes.data(),
                           size_),
            file_.name());
  check_dos(lock.release(), file_.name());
}

int32_t RawRecordFile::append(const std::string& bytes) const {
  check_size(bytes, size_, file_.name());
  DosFileLock lock(file_);
  check_dos(lock.error(), file_.name());
  int32_t n = count() + 1;
  check_dos(file_.write_at(static_cast<int64_t>(n - 1) * static_cast<int64_t>(size_), bytes.data(),
                           size_),
            file_.name());
  check_dos(lock.release(), file_.name());
  return n;
}

void RawRecordFile::truncate_to(int32_t n) const {
  DosFileLock lock(file_);
  check_dos(lock.error(), file_.name());
  check_dos(file_.truncate(static_cast<int64_t>(n < 0 ? 0 : n) * static_cast<int64_t>(size_)),
            file_.name());
  check_dos(lock.release(), file_.name());
}

void read_record_blocks(const DosFile& file, size_t record_size, int64_t count,
                        const std::function<bool(const char* records, size_t n)>& use) {
  // Large enough that the read calls cost nothing beside the copying, small
  // enough to stay in the cache while the records are looked at.
  constexpr size_t kBlockBytes = size_t{1} << 17;
  const size_t per_block = std::max<size_t>(1, kBlockBytes / record_size);
  // One buffer for every walk on a thread (a screen walks a hundred small
  // files), never filled before a read fills it. The walk takes it and puts it
  // back when done, so a walk begun inside another's `use` finds none and makes
  // its own; a walk ended by a failure leaves the next one to make it again.
  struct Buffer {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
  };
  thread_local Buffer kept;
  Buffer buffer = std::exchange(kept, Buffer{});
  const size_t needed = per_block * record_size;
  if (buffer.size < needed) buffer = {std::make_unique_for_overwrite<char[]>(needed), needed};
  const auto size = static_cast<int64_t>(record_size);
  for (int64_t first = 0; first < count; first += static_cast<int64_t>(per_block)) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(count - first, per_block));
    size_t got = 0;
    check_dos(file.read_at(first * size, buffer.bytes.get(), want * record_size, &got),
              file.name());
    const size_t whole = got / record_size;
    if (whole > 0 && !use(buffer.bytes.get(), whole)) break;
    if (whole < want) break;
  }
  kept = std::move(buffer);
}
