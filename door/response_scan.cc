#include "door/response_scan.h"

#include "common/record_file.h"
#include "common/response_file.h"
#include "door/door_state.h"
#include "platform/dos/dos_file.h"
#include "platform/process/run_error.h"

ResponseRecord OwnResponse;
ResponseRecord ScanResponse;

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

void AppendResponse(const MenuRecord& menu) {
  const std::string name = SelectionFileName(menu, ".RES");
  check_file_name(name);
  DosError error = kDosOk;
  DosFile file = DosFile::open_or_create(name, &error);
  check_dos(error, name);
  // Count and write as one step: another node may append at the same moment.
  DosFileLock lock(file);
  check_dos(lock.error(), name);
  int64_t length = 0;
  check_dos(file.length(&length), name);
  const int64_t count = length / kRecord;
  std::string record = OwnResponse.to_bytes();
  // A scan kept of the file just as it was, without the caller's record,
  // answers for the file with it as well.
  const bool follows = kept.name == name && kept.user == UserNumber && kept.length == length &&
                       kept.scan.Responded == 0 && OwnResponse.UserNumber == UserNumber;
  kept = KeptScan{};
  check_dos(file.write_at(count * kRecord, record.data(), record.size()), name);
  check_dos(lock.release(), name);
  if (follows) {
    const auto n = static_cast<int32_t>(count + 1);
    kept = {name, UserNumber, (count + 1) * kRecord, {1, n}, n, record};
  }
}

void ForEachResponse(const MenuRecord& menu,
                     const std::function<void(const ResponseRecord&)>& use) {
  const std::string name = SelectionFileName(menu, ".RES");
  check_file_name(name);
  // Only read: a write-protected response file still gives its sums.
  RawRecordFile file(name, ResponseRecord::kSize, RecordOpen::kReadOrCreate);
  read_record_blocks(
      file.file(), ResponseRecord::kSize, file.count(), [&](const char* records, size_t n) {
        for (size_t i = 0; i < n; ++i) {
          ScanResponse = ResponseRecord::from_bytes(records + i * ResponseRecord::kSize);
          use(ScanResponse);
        }
        return true;
      });
}
