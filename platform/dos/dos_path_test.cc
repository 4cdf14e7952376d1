/*
 * Exercises drive letters, case lookup and the directory kept for each drive against a real
 * directory tree. The fixture sets up two drives and starts inside one of them, and its tests then
 * go through the public functions in the order a program would. A separate test has no settings at
 * all, so that the host root stands in as the drive.
 */
#include "platform/dos/dos_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/testing/test_dir.h"

namespace {

// C: is the whole test tree and D: its subdirectory "other". Work starts in "door", which lies
// below C: but not D:, so C: is current.
class DosPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears letters inherited from the environment, which could otherwise hold the working
    // directory or make E: exist.
    for (char c = 'A'; c <= 'Z'; ++c) unsetenv((std::string("ZT_DRIVE_") + c).c_str());
    dir_.mkdir("door/Sub");
    dir_.mkdir("other/data");
    dir_.write("door/door.sys", "x");
    dir_.write("door/Sub/Menu.Dat", "x");
    dir_.write("other/data/ENEWS", "x");
    setenv("ZT_DRIVE_C", dir_.path().c_str(), 1);
    setenv("ZT_DRIVE_D", dir_.host("other").c_str(), 1);
    ASSERT_EQ(chdir(dir_.host("door").c_str()), 0);
    // Comes last because the next call works out the current drive from the settings and working
    // directory as they are then.
    dos_reset_drives();
  }
  void TearDown() override {
    unsetenv("ZT_DRIVE_C");
    unsetenv("ZT_DRIVE_D");
  }
  std::string resolve(const std::string& name, DosError* error) {
    std::string host;
    *error = dos_resolve_path(name, &host);
    return host;
  }
  TestDir dir_;
};

TEST_F(DosPathTest, ResolvesNamesTheDosWay) {
  std::string root = dir_.path();
  struct Case {
    std::string dos;
    DosError error;
    std::string host;  // "" = not checked
    // clang-format off
  } cases[] = {
      {"door.sys", kDosOk, "door.sys"},
      {"DOOR.SYS", kDosOk, "door.sys"},                  // exact name missing: any case
      {"SUB\\MENU.DAT", kDosOk, "Sub/Menu.Dat"},         // every component
      {"sub\\NEW.DAT", kDosOk, "Sub/NEW.DAT"},           // a new file keeps its name
      {"NOWHERE\\X.DAT", kDosPathNotFound, ""},          // missing directory
      {"DOOR.SYS\\X", kDosPathNotFound, ""},             // a file is no directory
      {"\\DOOR\\DOOR.SYS", kDosOk, root + "/door/door.sys"},  // root of the current drive
      {"C:\\OTHER\\DATA\\enews", kDosOk, root + "/other/data/ENEWS"},
      {"d:\\DATA\\ENEWS", kDosOk, root + "/other/data/ENEWS"},
      {"D:DATA\\ENEWS", kDosOk, root + "/other/data/ENEWS"},  // D:'s current dir is its root
      {"E:\\X", kDosPathNotFound, ""},                   // no ZT_DRIVE_E
  };
  // clang-format on
  for (const Case& c : cases) {
    DosError error;
    std::string host = resolve(c.dos, &error);
    EXPECT_EQ(error, c.error) << c.dos;
    // A failed resolve leaves host empty, so the path is compared only on success.
    if (error == kDosOk && !c.host.empty()) {
      EXPECT_EQ(host, c.host) << c.dos;
    }
  }
}

TEST_F(DosPathTest, CurrentDriveAndDirectory) {
  EXPECT_EQ(dos_current_drive(), 2);  // C: holds the working directory
  std::string path;
  ASSERT_EQ(dos_get_current_dir(0, &path), kDosOk);
  EXPECT_EQ(path, "door");
  ASSERT_EQ(dos_change_dir("SUB"), kDosOk);
  // Drive 3 is C: in this call, as 0 means the current one. The answer has "Sub" as on the disk,
  // not the "SUB" that was asked for.
  ASSERT_EQ(dos_get_current_dir(3, &path), kDosOk);
  EXPECT_EQ(path, "door\\Sub");

  // Another drive's directory changes without making it current.
  ASSERT_EQ(dos_change_dir("D:\\DATA"), kDosOk);
  EXPECT_EQ(dos_current_drive(), 2);
  ASSERT_EQ(dos_get_current_dir(4, &path), kDosOk);
  EXPECT_EQ(path, "data");

  // Going to D: lands in its remembered directory; coming back to C: too.
  ASSERT_EQ(dos_set_current_drive(3), kDosOk);
  DosError error;
  // The bare name comes back because the process itself now works in other/data, where ENEWS
  // exists exactly.
  EXPECT_EQ(resolve("ENEWS", &error), "ENEWS");
  EXPECT_EQ(error, kDosOk);
  ASSERT_EQ(dos_get_current_dir(0, &path), kDosOk);
  EXPECT_EQ(path, "data");
  ASSERT_EQ(dos_set_current_drive(2), kDosOk);
  ASSERT_EQ(dos_get_current_dir(0, &path), kDosOk);
  EXPECT_EQ(path, "door\\Sub");

  EXPECT_EQ(dos_set_current_drive(4), kDosInvalidDrive);  // E: has no setting
  EXPECT_EQ(dos_get_current_dir(5, &path), kDosInvalidDrive);
  // The name is found as Menu.Dat in door/Sub, but it is a file, so the change is refused.
  EXPECT_EQ(dos_change_dir("MENU.DAT"), kDosPathNotFound);
  EXPECT_EQ(dos_change_dir("\\"), kDosOk);
  ASSERT_EQ(dos_get_current_dir(0, &path), kDosOk);
  EXPECT_EQ(path, "");
}

TEST(DosPathHostRoot, WithoutSettingsTheCurrentDriveIsTheHostRoot) {
  for (char c = 'A'; c <= 'Z'; ++c) unsetenv((std::string("ZT_DRIVE_") + c).c_str());
  TestDir dir;
  EXPECT_EQ(dos_current_drive(), 2);
  std::string path;
  ASSERT_EQ(dos_get_current_dir(0, &path), kDosOk);
  // The drive's root is "/", so the DOS directory is the host path without its first slash and
  // with backslashes.
  std::string expected = dir.path().substr(1);
  for (char& c : expected) {
    if (c == '/') c = '\\';
  }
  EXPECT_EQ(path, expected);
  std::string host;
  // Walks down from "/" through existing directories; only X.DAT is missing, which is allowed for
  // the last component.
  ASSERT_EQ(dos_resolve_path("\\" + expected + "\\X.DAT", &host), kDosOk);
  EXPECT_EQ(host, dir.path() + "/X.DAT");
}

}  // namespace
