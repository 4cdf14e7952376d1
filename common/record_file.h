#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/dos/dos_file.h"

// A file of fixed-size records numbered from 1, with no header. The count is
// the file length divided by the record size in integer division: bytes of a
// partial last record are ignored, and an append writes record count + 1 over
// them. Unexpected DOS failures raise their RunError (53, 70, 61, ...).
//
// Several programs may work on one file at once (one door per node): an append
// counts and writes under the file's advisory lock, and every record is one
// whole write at its own offset, so no record is lost, doubled or torn.
//
//   RawRecordFile users("ZTUSERS.DAT", 25);       // created empty when missing
//   int32_t n = users.append(bytes);              // bytes.size() == 25; returns n
//   std::string rec = users.read(1);
enum class RecordOpen {
  kCreate,  // read-write; a missing file is created empty (BASIC's OPEN FOR RANDOM)
  kRead,    // an existing file for reading only; a missing one raises 53
  // For a reader: an existing file for reading only, so a write-protected one
  // still reads; a missing one is created empty (and is then read-write).
  kReadOrCreate,
};

class RawRecordFile {
 public:
  RawRecordFile(const std::string& dos_name, size_t record_size,
                RecordOpen how = RecordOpen::kCreate);

  size_t record_size() const { return size_; }
  const std::string& name() const { return file_.name(); }
  int32_t count() const;
  // Record n (n from 1; below 1 raises kErrBadRecordNumber 63). Bytes beyond the
  // end of the file read as NUL, as a record past the end would.
  std::string read(int32_t n) const;
  // Writes record n in place (n from 1); `bytes` must be one record long.
  void write(int32_t n, const std::string& bytes) const;
  // Writes the record as number count + 1, the count taken under the lock
  // immediately before; returns that number.
  int32_t append(const std::string& bytes) const;
  // Cuts the file to `n` records (removal through a work file uses it).
  void truncate_to(int32_t n) const;
  void close() { file_.close(); }

  DosFile& file() { return file_; }

 private:
  DosFile file_;
  size_t size_;
};

// The same for a record type with an explicit byte layout:
//   static constexpr size_t kSize;  std::string to_bytes() const;
//   static Record from_bytes(const std::string& bytes);   (bytes.size() == kSize)
//
//   RecordFile<MenuRecord> menu("ZTMENU.DAT");
//   MenuRecord first = menu.read(1);
template <typename Record>
class RecordFile {
 public:
  explicit RecordFile(const std::string& dos_name, RecordOpen how = RecordOpen::kCreate)
      : raw_(dos_name, Record::kSize, how) {}
  int32_t count() const { return raw_.count(); }
  Record read(int32_t n) const { return Record::from_bytes(raw_.read(n)); }
  void write(int32_t n, const Record& record) const { raw_.write(n, record.to_bytes()); }
  int32_t append(const Record& record) const { return raw_.append(record.to_bytes()); }
  void truncate_to(int32_t n) const { raw_.truncate_to(n); }
  void close() { raw_.close(); }
  RawRecordFile& raw() { return raw_; }

 private:
  RawRecordFile raw_;
};

// Reads records 1 to `count` of an open file in blocks of whole records and hands
// each block to `use` where it lies in the read buffer (`n` records of
// `record_size` bytes), so a walk over a big file costs a few large reads and
// no copy per record. `use` returns false to stop early. A file that shrank
// meanwhile ends the walk at its last whole record. Failures raise their RunError.
void read_record_blocks(const DosFile& file, size_t record_size, int64_t count,
                        const std::function<bool(const char* records, size_t n)>& use);
