#include "common/menu_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>

#include "common/menu_change.h"
#include "common/record_file.h"
#include "common/upper_case.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/file_server.h"

namespace {

// Whether the open file has lost its name: a removal on another machine put
// a new menu in its place, and this machine's network file system client
// still led the name to the old one. Asked of the server, not the client.
bool replaced_elsewhere(const DosFile& file) {
  struct statx info;
  return statx(file.descriptor(), "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_NLINK, &info) ==
             0 &&
         (info.stx_mask & STATX_NLINK) != 0 && info.stx_nlink == 0;
}

// The door only reads the menu: a read-only menu file still works. An old
// menu that a client still finds by the name is opened again until the
// client asks the server for the name (about a second on GlusterFS's
// defaults), so a caller is not shown the menu as it was.
}  // namespace

RecordFile<MenuRecord> open_menu_for_reading() {
  const auto deadline = std::chrono::steady_clock::now() + kClientCacheWait;
  for (;;) {
    RecordFile<MenuRecord> menu(kMenuFileName, RecordOpen::kReadOrCreate);
    if (!replaced_elsewhere(menu.raw().file()) || !wait_client_cache_slice(deadline)) return menu;
  }
}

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

int32_t count_menu_records() { return open_menu_for_reading().count(); }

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
  RecordFile<MenuRecord> menu = open_menu_for_reading();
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

MenuRecord read_menu_record(int32_t n) { return open_menu_for_reading().read(n); }

int32_t append_menu_record(const MenuRecord& record) {
  return MenuChange(MenuChange::kInPlace).append(record);
}

void rewrite_menu_record(int32_t n, const MenuRecord& record) {
  MenuChange(MenuChange::kInPlace).rewrite(n, record);
}

MenuRemoval remove_menu_record(int32_t n) { return MenuChange(MenuChange::kReplace).remove(n); }
