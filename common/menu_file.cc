#include "common/menu_file.h"

#include <memory>

#include "common/record_file.h"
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

namespace {

std::vector<MenuRecord> read_all(const DosFile& file) {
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

}  // namespace

std::vector<MenuRecord> read_whole_menu() {
  RecordFile<MenuRecord> menu = open_for_reading();
  return read_all(menu.raw().file());
}

bool read_whole_menu_for_change(std::vector<MenuRecord>* records, DosError* error) {
  records->clear();
  DosFile file = DosFile::open_or_create(kMenuFileName, error);
  if (*error == kDosAccessDenied || *error == kDosWriteProtected) return false;
  check_dos(*error, kMenuFileName);
  *records = read_all(file);
  return true;
}

MenuRecord read_menu_record(int32_t n) { return open_for_reading().read(n); }

int32_t append_menu_record(const MenuRecord& record) {
  return RecordFile<MenuRecord>(kMenuFileName).append(record);
}

void rewrite_menu_record(int32_t n, const MenuRecord& record) {
  RecordFile<MenuRecord>(kMenuFileName).write(n, record);
}

MenuRemoval remove_menu_record(int32_t n) {
  {
    RecordFile<MenuRecord> menu = open_for_reading();
    DosFileLock lock(menu.raw().file());
    check_dos(lock.error(), kMenuFileName);
    RawRecordFile work(kMenuWorkFileName, MenuRecord::kSize);
    int32_t count = menu.count();
    int32_t to = 1;
    for (int32_t from = 1; from <= count; ++from) {
      if (from == n) continue;
      work.write(to++, menu.raw().read(from));
    }
    work.truncate_to(to - 1);
  }
  // The delete of ZTMENU.DAT and the rename of MENU.TMP happen as one step: a
  // door on another node that opened the menu in between would find none and
  // make an empty one, and the rename would then fail with the menu left in
  // the work file.
  bool delete_failed = false;
  const DosError error = dos_replace(kMenuWorkFileName, kMenuFileName, &delete_failed);
  if (delete_failed) return MenuRemoval::kDeleteFailed;
  if (error != kDosOk) return MenuRemoval::kRenameFailed;
  return MenuRemoval::kRemoved;
}
