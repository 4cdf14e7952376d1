/*
 * Exercises the menu file from the byte layout of one record up to whole-file operations and their
 * failures. The menu functions take no path and work on ZTMENU.DAT in the current directory, so
 * each file test sets up a TestDir first and then inspects the raw bytes through it. Failures are
 * provoked with real means: file permissions, a second file name in the way and a read-only mount.
 */
#include "common/menu_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "platform/process/run_error.h"
#include "platform/testing/read_only_mount.h"
#include "platform/testing/test_dir.h"

namespace {

// Gives every field a value, so that comparing whole records also covers the fields a test does
// not mention.
MenuRecord record(const std::string& name, const std::string& disk) {
  MenuRecord r;
  r.MenuName = name;
  r.DiskName = disk;
  r.Type = 'Q';
  r.NumberOfQuestions = 12;
  r.ShowCorrectAnswers = 'Y';
  r.PointValues = 'N';
  r.Timed = 'Y';
  r.SecondsPerQuestion = 30;
  r.DateAdded = "01/05/93";
  return r;
}

// Joins the disk names of all whole records in file order. With one-letter names the result shows
// at a glance which records are left and in what order; a partial tail is ignored.
std::string disks(const std::string& menu_bytes) {
  std::string out;
  for (size_t at = 0; at + MenuRecord::kSize <= menu_bytes.size(); at += MenuRecord::kSize) {
    out += MenuRecord::from_bytes(menu_bytes.substr(at, MenuRecord::kSize)).DiskName.trimmed();
  }
  return out;
}

TEST(MenuRecord, ByteLayout) {
  MenuRecord r = record(std::string(30, 'N'), "ABC");
  // Two different bytes make the order visible: 0102h must lie in the file as 02h, 01h.
  r.NumberOfQuestions = 0x0102;
  std::string bytes = r.to_bytes();
  ASSERT_EQ(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 30), std::string(30, 'N'));  // 30 characters: no blank
  EXPECT_EQ(bytes.substr(30, 8), "ABC     ");
  EXPECT_EQ(bytes.substr(38, 1), "Q");
  EXPECT_EQ(bytes.substr(39, 2), "\x02\x01");
  EXPECT_EQ(bytes.substr(41, 3), "YNY");
  // 30 seconds is 1Eh with a zero high byte, so the expected string needs its explicit length.
  EXPECT_EQ(bytes.substr(44, 2), std::string("\x1e\0", 2));
  EXPECT_EQ(bytes.substr(46, 8), "01/05/93");
  EXPECT_EQ(MenuRecord::from_bytes(bytes), r);
  EXPECT_EQ(r.question_file_name(), "ABC.QUE");
  EXPECT_EQ(r.response_file_name(), "ABC.RES");
  r.Type = 'X';
  EXPECT_FALSE(r.is_quiz());  // neither Q nor P: a poll
  EXPECT_TRUE(flag_on('Y'));
  EXPECT_FALSE(flag_on('y'));
}

TEST(MenuFile, MissingFileIsAnEmptyMenuAndIsCreated) {
  TestDir dir;
  EXPECT_EQ(count_menu_records(), 0);
  EXPECT_TRUE(dir.exists("ZTMENU.DAT"));
  EXPECT_EQ(dir.read("ZTMENU.DAT"), "");
}

TEST(MenuFile, AppendOverAPartialRecordAndRewrite) {
  TestDir dir;
  dir.write("ZTMENU.DAT",
            record("One", "ONE").to_bytes() + record("Two", "TWO").to_bytes() + "z");  // 109
  EXPECT_EQ(count_menu_records(), 2);
  EXPECT_EQ(append_menu_record(record("Three", "THREE")), 3);
  // 109 / 54 gives 2 whole records, so record 3 starts at 2 * 54 = 108, over the stray z, and the
  // file ends at 3 * 54 = 162.
  std::string bytes = dir.read("ZTMENU.DAT");
  EXPECT_EQ(bytes.size(), 162u);
  EXPECT_EQ(bytes.substr(108, 5), "Three");
  MenuRecord two = read_menu_record(2);
  EXPECT_EQ(two.MenuName.trimmed(), "Two");
  two.MenuName = "Second";
  two.Timed = 'N';
  rewrite_menu_record(2, two);
  // The record is read back through a fresh open, so this compares what reached the file, not a
  // copy in memory.
  EXPECT_EQ(read_menu_record(2), two);
  EXPECT_EQ(read_menu_record(1), record("One", "ONE"));
  EXPECT_EQ(dir.read("ZTMENU.DAT").size(), 162u);
}

// Counting and reading open the menu with kReadOrCreate, which must not demand write access to a
// file that exists.
TEST(MenuFile, ReadOnlyMenuFileCanStillBeRead) {
  TestDir dir;
  dir.write("ZTMENU.DAT", record("One", "ONE").to_bytes());
  std::filesystem::permissions(dir.host("ZTMENU.DAT"), std::filesystem::perms::owner_read);
  EXPECT_EQ(count_menu_records(), 1);
  EXPECT_EQ(read_menu_record(1).DiskName.trimmed(), "ONE");
}

TEST(MenuFile, RemovalKeepsTheOrderOfTheRest) {
  struct Case {
    int records, remove;
    std::string left;
    std::string stale_work;  // an old MENU.TMP
  } cases[] = {
      {4, 2, "ACD", ""},
      {1, 1, "", ""},
      {3, 1, "BC", ""},
      {3, 3, "AB", ""},
      {2, 1, "B", "STALESTALESTALE"},  // longer old work file: nothing of it survives
  };
  for (const Case& c : cases) {
    TestDir dir;
    for (int i = 0; i < c.records; ++i) {
      append_menu_record(record("Sel", std::string(1, static_cast<char>('A' + i))));
    }
    // The text of stale_work only switches this on. What is planted is five records, 270 bytes
    // against the 54 that should remain, so a work file that was not cut to length would show up
    // as OLD entries.
    if (!c.stale_work.empty()) {
      std::string stale;
      for (int i = 0; i < 5; ++i) stale += record("Old", "OLD").to_bytes();
      dir.write("MENU.TMP", stale);
    }
    EXPECT_EQ(remove_menu_record(c.remove), MenuRemoval::kRemoved);
    EXPECT_EQ(disks(dir.read("ZTMENU.DAT")), c.left) << c.records << " " << c.remove;
    EXPECT_EQ(dir.read("ZTMENU.DAT").size(), c.left.size() * 54);
    // The rename uses up the work file, so a successful removal leaves none behind.
    EXPECT_FALSE(dir.exists("MENU.TMP"));
  }
}

// The two failures run in sequence on one directory: the MENU.TMP left by the first is the stale
// work file that the second has to overwrite.
TEST(MenuFile, RemovalFailuresKeepEveryRecord) {
  TestDir dir;
  for (const char* d : {"A", "B", "C"}) append_menu_record(record("Sel", d));

  // The delete fails (the menu is read-only): menu unchanged, MENU.TMP behind.
  std::filesystem::permissions(dir.host("ZTMENU.DAT"), std::filesystem::perms::owner_read);
  EXPECT_EQ(remove_menu_record(2), MenuRemoval::kDeleteFailed);
  EXPECT_EQ(disks(dir.read("ZTMENU.DAT")), "ABC");
  EXPECT_EQ(disks(dir.read("MENU.TMP")), "AC");
  // Lifts the read-only state, so that the next removal gets past the delete and fails at the
  // rename.
  std::filesystem::permissions(dir.host("ZTMENU.DAT"), std::filesystem::perms::owner_all);

  // The rename fails (a second menu file under another case is in the way):
  // ZTMENU.DAT as it was, and MENU.TMP holds the whole new menu, not the old tail.
  dir.write("ztmenu.dat", "");
  EXPECT_EQ(remove_menu_record(1), MenuRemoval::kRenameFailed);
  EXPECT_EQ(disks(dir.read("ZTMENU.DAT")), "ABC");
  EXPECT_EQ(disks(dir.read("MENU.TMP")), "BC");
}

TEST(MenuFile, WriteProtectedDiskLeavesTheMenu) {
  TestDir dir;
  ReadOnlyMount ro(dir.host("RO"), [&] {
    dir.write("RO/ZTMENU.DAT", record("One", "ONE").to_bytes() + record("Two", "TWO").to_bytes());
  });
  if (!ro.ok()) GTEST_SKIP() << ro.reason();
  // The process has to move into the mount, since the menu name carries no directory.
  ASSERT_EQ(chdir(dir.host("RO").c_str()), 0);
  dos_reset_drives();
  EXPECT_EQ(count_menu_records(), 2);  // reading needs no write
  EXPECT_EQ(read_whole_menu().size(), 2u);
  // Starts with one record in it, so that the check for an empty vector proves the call cleared
  // it.
  std::vector<MenuRecord> records{record("x", "X")};
  DosError error = kDosOk;
  EXPECT_FALSE(read_whole_menu_for_change(&records, &error));
  EXPECT_EQ(error, kDosWriteProtected);
  EXPECT_TRUE(records.empty());
  EXPECT_THROW(append_menu_record(record("Three", "THREE")), RunError);
  // This failure comes as an exception, not as a MenuRemoval value, because it happens while the
  // work file is being made, before the replace step.
  EXPECT_THROW(remove_menu_record(1), RunError);  // the work file cannot be made
  EXPECT_EQ(disks(dir.read("RO/ZTMENU.DAT")), "ONETWO");
  // Steps out of the mounted directory before the end of the scope destroys ro and then dir.
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
}

TEST(MenuFile, WholeMenuInOneReadAndWhetherItCanBeChanged) {
  TestDir dir;
  std::vector<MenuRecord> records;
  DosError error = kDosOk;
  EXPECT_TRUE(read_whole_menu().empty());
  EXPECT_TRUE(dir.exists("ZTMENU.DAT"));
  // A partial last record is no record.
  dir.write("ZTMENU.DAT", record("One", "ONE").to_bytes() + record("Two", "TWO").to_bytes() + "xx");
  const std::vector<MenuRecord> whole = read_whole_menu();
  ASSERT_EQ(whole.size(), 2u);
  EXPECT_EQ(whole[0], record("One", "ONE"));
  EXPECT_EQ(whole[1], record("Two", "TWO"));
  EXPECT_TRUE(read_whole_menu_for_change(&records, &error));
  EXPECT_EQ(records, whole);
  // A read-only file (mode 444: DOS's read-only attribute, whoever runs us).
  ASSERT_EQ(chmod(dir.host("ZTMENU.DAT").c_str(), 0444), 0);
  EXPECT_EQ(read_whole_menu(), whole);
  // The plain read above succeeds on this same file; it is the opening for writing that is
  // refused, and that arrives as false with a code, not as a RunError.
  EXPECT_FALSE(read_whole_menu_for_change(&records, &error));
  EXPECT_EQ(error, kDosAccessDenied);
}

}  // namespace
