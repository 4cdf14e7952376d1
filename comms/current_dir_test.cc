/*
 * Checks that the current drive and directory can be read as one text and set again from it. The
 * fixture maps two drive letters to host directories through environment variables, so each move
 * can be checked both as a DOS path and as the real directory of the process.
 */
#include "comms/current_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/dos/dos_path.h"
#include "platform/testing/test_dir.h"

namespace {

// Drive C: is the test directory, drive D: its subdirectory "other".
class CurrentDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.mkdir("DOOR/QUIZ");
    dir_.mkdir("other/deep");
    setenv("ZT_DRIVE_C", dir_.path().c_str(), 1);
    setenv("ZT_DRIVE_D", dir_.host("other").c_str(), 1);
    dos_reset_drives();
  }
  void TearDown() override {
    unsetenv("ZT_DRIVE_C");
    unsetenv("ZT_DRIVE_D");
  }
  TestDir dir_;
};

TEST_F(CurrentDirTest, RootAndSubdirectoryTexts) {
  EXPECT_EQ(get_current_dir(), "C:\\");
  std::filesystem::current_path(dir_.host("DOOR/QUIZ"));
  // The host directory was changed without going through the DOS calls, so the drives are reset
  // before asking again.
  dos_reset_drives();
  EXPECT_EQ(get_current_dir(), "C:\\DOOR\\QUIZ");
}

TEST_F(CurrentDirTest, RestoresDriveAndDirectoryAfterAMove) {
  set_current_dir("C:\\DOOR");
  std::string saved = get_current_dir();
  ASSERT_EQ(saved, "C:\\DOOR");

  // What a shell does meanwhile: another drive, another directory.
  set_current_dir("d:\\deep");
  EXPECT_EQ(get_current_dir(), "D:\\deep");
  EXPECT_EQ(std::filesystem::current_path(), dir_.host("other/deep"));

  set_current_dir(saved);
  EXPECT_EQ(get_current_dir(), "C:\\DOOR");
  EXPECT_EQ(std::filesystem::current_path(), dir_.host("DOOR"));
}

TEST_F(CurrentDirTest, MissingDirectoryOrDriveLeavesThingsAsTheyWere) {
  set_current_dir("C:\\DOOR");
  // An empty text and "1" both select drive A:, which the fixture does not map: '1' - 'A' is -16
  // and is raised to 0.
  for (const char* dir : {"C:\\NOWHERE", "Q:\\", "", "1"}) {
    set_current_dir(dir);
    EXPECT_EQ(get_current_dir(), "C:\\DOOR") << dir;
  }
}

}  // namespace
