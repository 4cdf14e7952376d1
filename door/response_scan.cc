#include "door/response_scan.h"

#include <utility>

#include "common/record_file.h"
#include "common/response_file.h"
#include "door/door_state.h"
#include "platform/dos/dos_file.h"
#include "platform/process/run_error.h"

ResponseRecord OwnResponse;

namespace {

constexpr auto kRecord = static_cast<int64_t>(ResponseRecord::kSize);

// The last scan's answer, for the same file, caller and length.
struct KeptScan {
  std::string name;
  int16_t user = 0;
  int64_t length = -1;
  ResponseScan scan;
  int32_t ended_on = 0;  // the record OwnResponse was taken from; 0 for none
  std::string record;    // its bytes
};
KeptScan kept;
int keepers = 0;  // KeepResponseScans alive

// Whether the kept scan still answers for this file: same caller and length,
// and the record it ended on unchanged (a file replaced by another of the same
// length is read again).
bool kept_answers(const std::string& name, const DosFile& file, int64_t length) {
  if (keepers == 0) return false;
  if (kept.name != name || kept.user != UserNumber || kept.length != length) return false;
  if (kept.ended_on == 0) return true;
  std::string bytes(ResponseRecord::kSize, '\0');
  size_t got = 0;
  check_dos(file.read_at((kept.ended_on - 1) * kRecord, bytes.data(), bytes.size(), &got), name);
  return got == bytes.size() && bytes == kept.record;
}

ResponseScan scan(const MenuRecord& menu, const ResponseBlockSearch* search) {
  const std::string name = SelectionFileName(menu, ".RES");
  DosFile file;
  int64_t length = 0;
  if (!OpenResponsesForReading(name, &file, &length)) return ResponseScan{};
  if (search == nullptr && kept_answers(name, file, length)) {
    if (kept.ended_on != 0) OwnResponse = ResponseRecord::from_bytes(kept.record.data());
    return kept.scan;
  }
  ResponseScan result;
  result.ResponseCount = static_cast<int32_t>(length / kRecord);
  int32_t own = 0;     // the caller's record, once found
  int32_t passed = 0;  // records read so far
  std::string last;    // the last record read
  read_record_blocks(file, ResponseRecord::kSize, length / kRecord,
                     [&](const char* records, size_t n) {
                       const ResponseBlock block(records, n);
                       const int16_t* const user = own == 0 ? &UserNumber : nullptr;
                       const size_t at = search != nullptr ? (*search)(block, user)
                                         : user != nullptr ? block.find(*user)
                                                           : n;
                       if (user != nullptr && at < n) {
                         own = passed + static_cast<int32_t>(at) + 1;
                         OwnResponse = ResponseRecord::from_bytes(block.record(at));
                       }
                       passed += static_cast<int32_t>(n);
                       if (own == 0) last.assign(block.record(n - 1), ResponseRecord::kSize);
                       return own == 0 || search != nullptr;
                     });
  int32_t ended_on = own;
  if (own != 0) {
    result.Responded = 1;
  } else if (!last.empty()) {
    // Not the caller's: readers tell by its UserNumber.
    OwnResponse = ResponseRecord::from_bytes(last.data());
    ended_on = passed;
  }
  if (keepers > 0) {
    kept = {name,   UserNumber, length,
            result, ended_on,   ended_on != 0 ? OwnResponse.to_bytes() : ""};
  }
  return result;
}

void check_file_name(const std::string& name) {
  if (name.empty()) raise_run_error(kErrBadFileName, "selection without a usable file name");
}

}  // namespace

KeepResponseScans::KeepResponseScans() { ++keepers; }
KeepResponseScans::~KeepResponseScans() {
  if (--keepers == 0) kept = KeptScan{};
}

ResponseScan ScanResponses(const MenuRecord& menu) { return scan(menu, nullptr); }

ResponseScan ScanResponses(const MenuRecord& menu, const ResponseBlockUse& use) {
  const ResponseBlockSearch search = [&](const ResponseBlock& block, const int16_t* user) {
    const size_t at = user != nullptr ? block.find(*user) : block.size();
    use(block);
    return at;
  };
  return scan(menu, &search);
}

ResponseScan ScanResponses(const MenuRecord& menu, const ResponseBlockSearch& use) {
  return scan(menu, &use);
}

void AppendResponse(const MenuRecord& menu, const ResponseRecord& record) {
  const std::string name = SelectionFileName(menu, ".RES");
  check_file_name(name);
  const std::string bytes = record.to_bytes();
  // A scan kept of the file just as it was, without the caller's record,
  // answers for the file with it as well: the append's number says whether
  // the file still held the records the scan counted.
  const KeptScan before = std::exchange(kept, KeptScan{});
  const int32_t n = RawRecordFile(name, ResponseRecord::kSize).append(bytes);
  if (before.name == name && before.user == UserNumber && before.scan.ResponseCount == n - 1 &&
      before.scan.Responded == 0 && record.UserNumber == UserNumber) {
    kept = {name, UserNumber, n * kRecord, {1, n}, n, bytes};
  }
}
