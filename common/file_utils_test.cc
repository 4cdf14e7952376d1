/*
 * Runs the file utility calls against real files in a TestDir and checks each result code, often
 * together with what is left on disk. Host files are also given lower-case, hidden and over-long
 * names, so the tests cover how these look through DOS names. The last test needs a read-only
 * mount and is skipped where none can be set up.
 */
#include "common/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/testing/read_only_mount.h"
#include "platform/testing/test_dir.h"

namespace {

TEST(FileUtils, FileExists) {
  TestDir dir;
  dir.write("RO.QUE", "x");
  std::filesystem::permissions(dir.host("RO.QUE"), std::filesystem::perms::owner_read);
  dir.mkdir("SUB");
  dir.write("lower.que", "x");
  EXPECT_EQ(fu_file_exists(""), 0);
  EXPECT_EQ(fu_file_exists("RO.QUE"), -1);
  EXPECT_EQ(fu_file_exists("LOWER.QUE"), -1);
  EXPECT_EQ(fu_file_exists("SUB"), 0);
  EXPECT_EQ(fu_file_exists("MISSING.QUE"), 0);
  // The explicit length of 11 keeps the NUL and the four bytes after it in the string; built from
  // the literal alone, it would already end at the NUL.
  EXPECT_EQ(fu_file_exists(std::string("RO.QUE\0junk", 11)), -1);  // cut at the NUL
  EXPECT_EQ(fu_file_exists(std::string(79, 'A') + "RO.QUE"), 0);   // cut at 79
}

TEST(FileUtils, DeleteAndRename) {
  TestDir dir;
  dir.write("A.QUE", "a");
  dir.write("B.QUE", "b");
  int16_t result = -7;
  fu_rename_file("A.QUE", "B.QUE", result);
  EXPECT_EQ(result, 5);  // DOS refuses to replace
  EXPECT_EQ(dir.read("B.QUE"), "b");
  fu_rename_file("", "C.QUE", result);
  EXPECT_EQ(result, 2);
  fu_rename_file("A.QUE", "", result);
  EXPECT_EQ(result, 2);
  // Succeeds only if the refused rename above left A.QUE in place.
  fu_rename_file("A.QUE", "C.QUE", result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(dir.read("C.QUE"), "a");
  fu_delete_file("MISSING.QUE", result);
  EXPECT_EQ(result, 2);
  fu_delete_file("", result);
  EXPECT_EQ(result, 2);
  fu_delete_file("C.QUE", result);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(dir.exists("C.QUE"));
}

TEST(FileUtils, CountAndListFiles) {
  TestDir dir;
  dir.write("TRIVIA.QUE", "");
  dir.write("poll.que", "");
  dir.write("RO.QUE", "");
  std::filesystem::permissions(dir.host("RO.QUE"), std::filesystem::perms::owner_read);
  dir.write(".hid.que", "");
  // Eleven characters before the dot do not fit an 8.3 name, and the expected counts leave this
  // file out.
  dir.write("toolongname.que", "");
  dir.mkdir("DIR.QUE");
  dir.write("OTHER.RES", "");
  struct Case {
    const char* pattern;
    int16_t attribute;
    int16_t count, result;
    // clang-format off
  } cases[] = {
      {"*.QUE", 0, 3, 0},       // ordinary and read-only files
      {"*.QUE", -0, 3, 0},
      {"*.QUE", 0x02, 4, 0},    // hidden too
      {"*.QUE", 0x12, 5, 0},    // and the directory
      {"*.QUE", -0x10, 1, 0},   // exactly directories
      {"*.QUE", -0x01, 1, 0},   // exactly read-only (attribute 01h, archive aside)
      {"*.QUE", -0x02, 1, 0},
      {"*.XYZ", 0, 0, 0},       // nothing: no-more-files is success
      {"NODIR\\*.QUE", 0, 0, 3},
      {"", 0, 0, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    // No case expects -1, so an output that the call leaves unset fails the check.
    int16_t count = -1, result = -1;
    fu_count_files(c.pattern, c.attribute, count, result);
    EXPECT_EQ(count, c.count) << c.pattern << " " << c.attribute;
    EXPECT_EQ(result, c.result) << c.pattern << " " << c.attribute;
    // Slots sized by the count must keep that size, so count and listing have to agree. The guard
    // keeps a negative count from turning into a huge size_t.
    std::vector<NameSlot> slots(static_cast<size_t>(count > 0 ? count : 0));
    fu_list_files(c.pattern, c.attribute, slots, result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(slots.size(), static_cast<size_t>(c.count));
  }
  std::vector<NameSlot> slots;  // too few slots: the listing grows them
  int16_t result;
  fu_list_files("*.QUE", 0, slots, result);
  // A set, because directory order depends on the host. The host's poll.que is expected in upper
  // case, padded to 12.
  std::set<std::string> names;
  for (const NameSlot& slot : slots) names.insert(slot.text());
  EXPECT_EQ(names, (std::set<std::string>{"TRIVIA.QUE  ", "POLL.QUE    ", "RO.QUE      "}));
}

TEST(FileUtils, WriteProtectedDisk) {
  TestDir dir;
  ReadOnlyMount ro(dir.host("RO"), [&] {
    dir.write("RO/A.QUE", "a");
    dir.write("RO/B.QUE", "b");
  });
  if (!ro.ok()) GTEST_SKIP() << ro.reason();
  int16_t result;
  fu_delete_file("RO\\A.QUE", result);
  EXPECT_EQ(result, 19);
  fu_rename_file("RO\\A.QUE", "RO\\C.QUE", result);
  EXPECT_EQ(result, 19);
  EXPECT_EQ(fu_file_exists("RO\\A.QUE"), -1);
  int16_t count;
  // Still two entries: the refused delete removed nothing and the refused rename added no C.QUE.
  fu_count_files("RO\\*.QUE", 0, count, result);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(result, 0);
}

}  // namespace
