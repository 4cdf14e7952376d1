#include "common/menu_file.h"

#include <memory>

#include "common/menu_change.h"
#include "common/record_file.h"
#include "common/upper_case.h"
#include "platform/dos/dos_file.h"

namespace {

// The door only reads the menu: a read-only menu file still works.
RecordFile<MenuRecord> open_for_reading() {
  return RecordFile<MenuRecord>(kMenuFileName, RecordOpen::kReadOrCreate);
}

}  // namespace

std::string MenuRecord::to_bytes() const {
  std::string bytes(kSize, ' ');
  MenuName.store(&bytes[kMenuNameAt]);
  DiskName.store(&bytes[kDiskNameAt]);
  bytes[kTypeAt] = Type;
  put_int16(&bytes[kNumberOfQuestionsAt], NumberOfQuestions);
  bytes[kShowCorrectAnswersAt] = ShowCorrectAnswers;
  bytes[kPointValuesAt] = PointValues;
  bytes[kTimedAt] = Timed;
  put_int16(&bytes[kSecondsPerQuestionAt], SecondsPerQuestion);
  DateAdded.store(&bytes[kDateAddedAt]);
  return bytes;
}

MenuRecord MenuRecord::from_bytes(const std::string& bytes) { return from_bytes(bytes.data()); }

MenuRecord MenuRecord::from_bytes(const char* bytes) {
  MenuRecord record;
  record.MenuName.load(&bytes[kMenuNameAt]);
  record.DiskName.load(&bytes[kDiskNameAt]);
  record.Type = bytes[kTypeAt];
  record.NumberOfQuestions = get_int16(&bytes[kNumberOfQuestionsAt]);
  record.ShowCorrectAnswers = bytes[kShowCorrectAnswersAt];
  record.PointValues = bytes[kPointValuesAt];
  record.Timed = bytes[kTimedAt];
  record.SecondsPerQuestion = get_int16(&bytes[kSecondsPerQuestionAt]);
  record.DateAdded.load(&bytes[kDateAddedAt]);
  return record;
}

int32_t count_menu_records() { return open_for_reading().count(); }

std::vector<MenuRecord> read_menu_records(const DosFile& file) {
  int64_t length = 0;
  check_dos(file.length(&length), file.name());
  // Not cleared first: only the bytes the read says it got are decoded.
  const size_t size = static_cast<size_t>(length / MenuRecord::kSize) * MenuRecord::kSize;
  const auto bytes = std::make_unique_for_overwrite<char[]>(size);
  size_t got = 0;
  check_dos(file.read_at(0, bytes.get(), size, &got), file.name());
  // A file cut meanwhile ends at its last whole record.
  std::vector<MenuRecord> records;
  records.reserve(got / MenuRecord::kSize);
  for (size_t at = 0; at + MenuRecord::kSize <= got; at += MenuRecord::kSize) {
    records.push_back(MenuRecord::from_bytes(bytes.get() + at));
  }
  return records;
}

bool names_selection(const MenuRecord& record, const std::string& base_name) {
  return upper_case(record.DiskName.trimmed()) == base_name;
}

std::vector<MenuRecord> read_whole_menu() {
  RecordFile<MenuRecord> menu = open_for_reading();
  return read_menu_records(menu.raw().file());
}

bool read_whole_menu_for_change(std::vector<MenuRecord>* records, DosError* error) {
  records->clear();
  DosFile file = DosFile::open_or_create(kMenuFileName, error);
  if (*error == kDosAccessDenied || *error == kDosWriteProtected) return false;
  check_dos(*error, kMenuFileName);
  *records = read_menu_records(file);
  return true;
}

MenuRecord read_menu_record(int32_t n) { return open_for_reading().read(n); }

int32_t append_menu_record(const MenuRecord& record) {
  return MenuChange(MenuChange::kInPlace).append(record);
}

void rewrite_menu_record(int32_t n, const MenuRecord& record) {
  MenuChange(MenuChange::kInPlace).rewrite(n, record);
}

MenuRemoval remove_menu_record(int32_t n) { return MenuChange(MenuChange::kReplace).remove(n); }
