/*
 * Reads and appends the fixed-size response records of a selection. SelectionFileName turns the
 * menu record into a file name, and the scan and the full walk share walk_records, which reads in
 * blocks. Records pass through two globals: OwnResponse for the caller's record, which
 * AppendResponse also writes out, and ScanResponse for the one being handed out. Failed file calls
 * go through check_dos with the file's name.
 */
#include "door/response_file.h"

#include <vector>

#include "common/fixed_field.h"
#include "common/record_file.h"
#include "comms/leave.h"
#include "door/door_state.h"
#include "platform/dos_file.h"
#include "platform/run_error.h"

// Before an append it must be filled with the caller's result. After a scan, compare its
// UserNumber with the caller's before using it.
ResponseRecord OwnResponse;
ResponseRecord ScanResponse;

namespace {

// Records read per block while walking a file: big files are read in a few
// large reads, never one read per record.
constexpr size_t kBlockRecords = 2048;

// Calls `use` with each whole record of the file; stops early when it returns false.
void walk_records(const DosFile& file, const std::string& name,
                  const std::function<bool(const char*)>& use) {
  int64_t length = 0;
  check_dos(file.length(&length), name);
  // Whole division leaves out an incomplete record at the end: 120 bytes count as 2 records.
  const int64_t count = length / static_cast<int64_t>(ResponseRecord::kSize);
  std::vector<char> block(kBlockRecords * ResponseRecord::kSize);
  for (int64_t first = 0; first < count; first += kBlockRecords) {
    // The last block may be smaller: 5000 records are read as 2048, 2048 and 904.
    size_t want = static_cast<size_t>(std::min<int64_t>(count - first, kBlockRecords));
    size_t got = 0;
    check_dos(file.read_at(first * static_cast<int64_t>(ResponseRecord::kSize), block.data(),
                           want * ResponseRecord::kSize, &got),
              name);
    // Goes by the bytes actually read, so stale data in the buffer never reaches `use`.
    for (size_t i = 0; i < got / ResponseRecord::kSize; ++i) {
      if (!use(block.data() + i * ResponseRecord::kSize)) return;
    }
    if (got < want * ResponseRecord::kSize) return;  // the file shrank meanwhile
  }
}

void check_file_name(const std::string& name) {
  if (name.empty()) raise_run_error(kErrBadFileName, "selection without a usable file name");
}

}  // namespace

// The layout is 2 + 50 + 2 + 2 = 56 bytes, and from_bytes has to use the same offsets, or files
// already written would be misread.
std::string ResponseRecord::to_bytes() const {
  std::string out(kSize, ' ');
  put_int16(out.data(), UserNumber);
  AnswerString.store(out.data() + 2);
  put_int16(out.data() + 52, CorrectCount);
  put_int16(out.data() + 54, PointsScored);
  return out;
}

ResponseRecord ResponseRecord::from_bytes(const char* bytes) {
  ResponseRecord record;
  record.UserNumber = get_int16(bytes);
  record.AnswerString.load(bytes + 2);
  record.CorrectCount = get_int16(bytes + 52);
  record.PointsScored = get_int16(bytes + 54);
  return record;
}

std::string SelectionFileName(const MenuRecord& menu, const std::string& extension) {
  const std::string base = menu.DiskName.trimmed();
  if (base.empty() || base.size() > 8) return "";
  for (unsigned char c : base) {
    // As an unsigned char, a letter above 127 is not taken for a control character by the first
    // test.
    if (c <= ' ' || c == '.' || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?') {
      return "";
    }
  }
  return base + extension;
}

ResponseScan ScanResponses(const MenuRecord& menu) {
  ResponseScan scan;
  const std::string name = SelectionFileName(menu, ".RES");
  // Nothing is scanned here, so OwnResponse keeps whatever it held before.
  if (name.empty() || file_missing(name)) return scan;
  DosError error = kDosOk;
  DosFile file = DosFile::open(name, DosAccess::kRead, &error);
  check_dos(error, name);
  int64_t length = 0;
  check_dos(file.length(&length), name);
  // Taken from the length because the walk below stops at the caller's record and would count too
  // few.
  scan.ResponseCount =
      static_cast<int32_t>(length / static_cast<int64_t>(ResponseRecord::kSize));
  walk_records(file, name, [&](const char* bytes) {
    // Overwritten for each record passed, so without a match the last one read remains.
    OwnResponse = ResponseRecord::from_bytes(bytes);
    if (OwnResponse.UserNumber != UserNumber) return true;
    scan.Responded = 1;
    return false;
  });
  return scan;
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
  // An incomplete record at the end is overwritten: with 120 bytes the count is 2 and the new
  // record goes to offset 112, keeping the file on record bounds.
  const int64_t count = length / static_cast<int64_t>(ResponseRecord::kSize);
  std::string record = OwnResponse.to_bytes();
  check_dos(file.write_at(count * static_cast<int64_t>(ResponseRecord::kSize), record.data(),
                          record.size()),
            name);
}

void ForEachResponse(const MenuRecord& menu,
                     const std::function<void(const ResponseRecord&)>& use) {
  const std::string name = SelectionFileName(menu, ".RES");
  check_file_name(name);
  // Only read: a write-protected response file still gives its sums.
  RawRecordFile file(name, ResponseRecord::kSize, RecordOpen::kReadOrCreate);
  walk_records(file.file(), name, [&](const char* bytes) {
    // One global is reused, so `use` must copy what it wants to keep beyond its call.
    ScanResponse = ResponseRecord::from_bytes(bytes);
    use(ScanResponse);
    return true;
  });
}
