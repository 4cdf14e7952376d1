#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/fixed_field.h"
#include "common/menu_file.h"
#include "platform/dos/dos_file.h"

// DiskName.RES: one 56-byte record per caller who finished the selection, in
// the order they finished. Appends hold the file's lock, so several nodes
// finishing at once lose and tear no record.
struct ResponseRecord {
  static constexpr size_t kSize = 56;
  // Where the two scores lie in the record's bytes.
  static constexpr size_t kCorrectCountAt = 52;
  static constexpr size_t kPointsScoredAt = 54;
  int16_t UserNumber = 0;
  FixedField<50> AnswerString;  // one letter (or "#") per question
  int16_t CorrectCount = 0;
  int16_t PointsScored = 0;

  std::string to_bytes() const;
  static ResponseRecord from_bytes(const char* bytes);  // kSize bytes
};

// The file name of a selection's question (".QUE") or response (".RES") file:
// DiskName without its trailing blanks, then the extension. Empty when the
// DiskName is no plain DOS base name (blank, or holding a path, drive or dot),
// so a damaged menu record can never name a file elsewhere.
std::string SelectionFileName(const MenuRecord& menu, const std::string& extension);

// The records of one block of a response file where they lie in the read
// buffer: a screen decodes only the bytes it uses.
class ResponseBlock {
 public:
  ResponseBlock(const char* records, size_t count) : records_(records), count_(count) {}
  size_t size() const { return count_; }
  const char* record(size_t i) const { return records_ + i * ResponseRecord::kSize; }
  int16_t user_number(size_t i) const { return get_int16(record(i)); }
  // The letter given to question k, 1 to the 50 a record keeps.
  char answer(size_t i, size_t k) const { return record(i)[1 + k]; }
  int16_t correct_count(size_t i) const {
    return get_int16(record(i) + ResponseRecord::kCorrectCountAt);
  }
  int16_t points_scored(size_t i) const {
    return get_int16(record(i) + ResponseRecord::kPointsScoredAt);
  }
  // The first record of `user` in the block, else size().
  size_t find(int16_t user) const;

 private:
  const char* records_;
  size_t count_;
};
using ResponseBlockUse = std::function<void(const ResponseBlock&)>;

// Every record, a block at a time, without looking for the caller's; returns
// how many there were. A missing file has none and is not created.
int32_t ReadResponseBlocks(const MenuRecord& menu, const ResponseBlockUse& use);
// The records in the file now (0 when it does not exist), without reading them.
int32_t CountResponses(const MenuRecord& menu);
// The response file `name` opened for reading, and its length; false,
// touching nothing, when it cannot be opened for reading (a missing file is
// not created). The open is the test, so a menu of many selections opens each
// file once.
bool OpenResponsesForReading(const std::string& name, DosFile* file, int64_t* length);
