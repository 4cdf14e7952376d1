/*
 * Converts response records to and from their 56 bytes, and names, opens and walks the response
 * file of a menu record. An unusable DiskName becomes an empty name, which OpenResponsesForReading
 * refuses, so reading and counting both answer 0 for it, as they do for a file that does not open.
 * The walk passes blocks on as views of the bytes read, without decoding them.
 */
#include "common/response_file.h"

#include "common/fixed_field.h"
#include "common/record_file.h"
#include "platform/dos/dos_file.h"

namespace {

constexpr auto kRecord = static_cast<int64_t>(ResponseRecord::kSize);

}  // namespace

size_t ResponseBlock::find(int16_t user) const {
  for (size_t i = 0; i < count_; ++i) {
    if (user_number(i) == user) return i;
  }
  return count_;
}

std::string ResponseRecord::to_bytes() const {
  std::string out(kSize, ' ');
  put_int16(out.data(), UserNumber);
  AnswerString.store(out.data() + 2);
  put_int16(out.data() + kCorrectCountAt, CorrectCount);
  put_int16(out.data() + kPointsScoredAt, PointsScored);
  return out;
}

ResponseRecord ResponseRecord::from_bytes(const char* bytes) {
  ResponseRecord record;
  record.UserNumber = get_int16(bytes);
  record.AnswerString.load(bytes + 2);
  record.CorrectCount = get_int16(bytes + kCorrectCountAt);
  record.PointsScored = get_int16(bytes + kPointsScoredAt);
  return record;
}

std::string SelectionFileName(const MenuRecord& menu, const std::string& extension) {
  const std::string base = menu.DiskName.trimmed();
  if (base.empty() || base.size() > 8) return "";
  // Unsigned, so that codes above 127 are not negative and caught by the comparison with the
  // blank.
  for (unsigned char c : base) {
    if (c <= ' ' || c == '.' || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?') {
      return "";
    }
  }
  return base + extension;
}

bool OpenResponsesForReading(const std::string& name, DosFile* file, int64_t* length) {
  if (name.empty()) return false;
  DosError error = kDosOk;
  *file = DosFile::open(name, DosAccess::kRead, &error);
  if (error != kDosOk || !file->is_open()) return false;
  check_dos(file->length(length), name);
  return true;
}

int32_t ReadResponseBlocks(const MenuRecord& menu, const ResponseBlockUse& use) {
  const std::string name = SelectionFileName(menu, ".RES");
  DosFile file;
  int64_t length = 0;
  if (!OpenResponsesForReading(name, &file, &length)) return 0;
  int32_t passed = 0;
  // Whole division leaves a partial last record out: 115 bytes give 2 records.
  read_record_blocks(file, ResponseRecord::kSize, length / kRecord,
                     [&](const char* records, size_t n) {
                       passed += static_cast<int32_t>(n);
                       // The view points into the walk's buffer and owns nothing, so a callback
                       // copies what it wants to keep.
                       use(ResponseBlock(records, n));
                       return true;
                     });
  return passed;
}

int32_t CountResponses(const MenuRecord& menu) {
  DosFile file;
  int64_t length = 0;
  if (!OpenResponsesForReading(SelectionFileName(menu, ".RES"), &file, &length)) return 0;
  return static_cast<int32_t>(length / kRecord);
}
