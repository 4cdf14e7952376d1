#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/fixed_field.h"
#include "common/record_file.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_file.h"

// The menu file ZTMENU.DAT: one 54-byte MenuRecord per selection, no header;
// a record's position (from 1) is the selection's menu number. Every
// operation opens the file in the current directory, works and closes it.

struct MenuRecord {
  FixedField<30> MenuName;
  FixedField<8> DiskName;  // upper case, no "."; files DiskName.QUE and .RES
  char Type = 'Q';         // "Q" quiz; any other value is a poll
  int16_t NumberOfQuestions = 0;
  char ShowCorrectAnswers = 'N';  // flags: "Y" on, anything else off
  char PointValues = 'N';
  char Timed = 'N';
  int16_t SecondsPerQuestion = 0;
  FixedField<8> DateAdded;  // "MM/DD/YY"

  // Byte layout in the file.
  static constexpr size_t kMenuNameAt = 0;
  static constexpr size_t kDiskNameAt = 30;
  static constexpr size_t kTypeAt = 38;
  static constexpr size_t kNumberOfQuestionsAt = 39;
  static constexpr size_t kShowCorrectAnswersAt = 41;
  static constexpr size_t kPointValuesAt = 42;
  static constexpr size_t kTimedAt = 43;
  static constexpr size_t kSecondsPerQuestionAt = 44;
  static constexpr size_t kDateAddedAt = 46;
  static constexpr size_t kSize = 54;

  std::string to_bytes() const;
  static MenuRecord from_bytes(const std::string& bytes);  // kSize bytes
  static MenuRecord from_bytes(const char* bytes);         // kSize bytes

  bool is_quiz() const { return Type == 'Q'; }
  // "ABC.QUE" and "ABC.RES": DiskName without its trailing blanks.
  std::string question_file_name() const { return DiskName.trimmed() + ".QUE"; }
  std::string response_file_name() const { return DiskName.trimmed() + ".RES"; }
  bool operator==(const MenuRecord&) const = default;
};
static_assert(MenuRecord::kDiskNameAt == MenuRecord::kMenuNameAt + 30);
static_assert(MenuRecord::kTypeAt == MenuRecord::kDiskNameAt + 8);
static_assert(MenuRecord::kNumberOfQuestionsAt == MenuRecord::kTypeAt + 1);
static_assert(MenuRecord::kShowCorrectAnswersAt == MenuRecord::kNumberOfQuestionsAt + 2);
static_assert(MenuRecord::kSecondsPerQuestionAt == MenuRecord::kTimedAt + 1);
static_assert(MenuRecord::kDateAddedAt == MenuRecord::kSecondsPerQuestionAt + 2);
static_assert(MenuRecord::kSize == MenuRecord::kDateAddedAt + 8);

// "Y" is on; every other value is off.
inline bool flag_on(char flag) { return flag == 'Y'; }

inline constexpr char kMenuFileName[] = "ZTMENU.DAT";
inline constexpr char kMenuWorkFileName[] = "MENU.TMP";

// The menu opened to be read: a read-only file still reads, a missing one is
// created empty. On a network file system, a name that the client still
// leads to a menu replaced on another machine is opened again until it leads
// to the new one (for up to kClientCacheWait).
RecordFile<MenuRecord> open_menu_for_reading();

// Number of records: length / 54. A missing file is created empty.
int32_t count_menu_records();
// Every record, through one open and one read of the file (a listing or a
// search of the whole menu costs that, not an open per record). A missing
// file is created empty; a read-only one reads.
std::vector<MenuRecord> read_whole_menu();
// The same for an operation that is going to change the menu: the file is
// opened for writing too, so that a menu the sysop cannot write is known
// before the dialogue, not at its end. False, with *error (5 read-only file,
// 19 read-only disk), when it cannot be written; *records is then empty.
// Other failures raise their RunError.
bool read_whole_menu_for_change(std::vector<MenuRecord>* records, DosError* error);
// Record n, 1 <= n <= count.
MenuRecord read_menu_record(int32_t n);
// Every whole record of an open menu file, in one read (a file cut meanwhile
// ends at its last whole record).
std::vector<MenuRecord> read_menu_records(const DosFile& file);
// Whether `record` is the selection of question file `base_name` (upper case).
bool names_selection(const MenuRecord& record, const std::string& base_name);

// The changes, each one MenuChange (menu_change.h) under the lock every writer
// of the menu takes.
//
// Writes the record as number count + 1 (count taken under the file's lock
// immediately before) and returns that number.
int32_t append_menu_record(const MenuRecord& record);
// Rewrites record n in place with all its fields.
void rewrite_menu_record(int32_t n, const MenuRecord& record);

// Removes record n (1 <= n <= count) through the work file MENU.TMP, made new
// (whatever stood at its name taken away first, never followed) with the old
// menu's mode and owner: records 1 to n - 1 and n + 1 to count are copied to
// it, then ZTMENU.DAT is deleted and MENU.TMP renamed to it, both in one step
// (see dos_replace) so that no reader ever finds the menu missing, and all of
// it under the menu's lock. A failure to write the work file raises its
// RunError before anything is deleted.
enum class MenuRemoval {
  kRemoved,
  kDeleteFailed,  // ZTMENU.DAT unchanged; MENU.TMP stays behind
  kRenameFailed,  // ZTMENU.DAT unchanged; MENU.TMP holds the whole new menu
  kGone,          // the selection asked for is no longer on the menu; nothing changed
};
MenuRemoval remove_menu_record(int32_t n);
