#include "common/menu_change.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/test_dir.h"

namespace {

MenuRecord record(const std::string& disk) {
  MenuRecord r;
  r.MenuName = "Sel " + disk;
  r.DiskName = disk;
  r.DateAdded = "01/05/93";
  return r;
}

std::string disks(const std::vector<MenuRecord>& records) {
  std::string out;
  for (const MenuRecord& r : records) out += r.DiskName.trimmed();
  return out;
}

std::string menu_disks() { return disks(read_whole_menu()); }

void write_menu(const TestDir& dir, const std::string& letters) {
  std::string bytes;
  for (char c : letters) bytes += record(std::string(1, c)).to_bytes();
  dir.write(kMenuFileName, bytes);
}

TEST(MenuChange, FindsBySelectionLookingWhereItWasFirst) {
  TestDir dir;
  write_menu(dir, "ABCB");
  MenuChange change(MenuChange::kInPlace);
  EXPECT_EQ(disks(change.records()), "ABCB");
  EXPECT_EQ(change.find("C"), 3);
  EXPECT_EQ(change.find("B"), 2);
  EXPECT_EQ(change.find("B", 4), 4);
  EXPECT_EQ(change.find("B", 1), 2);
  EXPECT_EQ(change.find("Z"), 0);
}

// A removal puts a new file at the name while it holds the old one's lock; a
// change that was waiting on the old file works on the new one.
TEST(MenuChange, AChangeWaitingOnAReplacedMenuWorksOnTheNewOne) {
  TestDir dir;
  write_menu(dir, "ABC");
  std::optional<MenuChange> removal;
  removal.emplace(MenuChange::kReplace);
  std::thread appender([] { append_menu_record(record("D")); });
  // The appender is waiting for the lock; the removal replaces the file.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(removal->remove(1), MenuRemoval::kRemoved);
  removal.reset();
  appender.join();
  EXPECT_EQ(menu_disks(), "BCD");
}

TEST(MenuChange, TheNewMenuKeepsTheOldOnesModeAndOwner) {
  TestDir dir;
  write_menu(dir, "ABC");
  ASSERT_EQ(chmod(kMenuFileName, 0640), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(kMenuFileName, 65534, 65534), 0);
  }
  const mode_t mask = umask(0);
  EXPECT_EQ(remove_menu_record(2), MenuRemoval::kRemoved);
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat(kMenuFileName, &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
  EXPECT_EQ(menu_disks(), "AC");
}

// Whatever stands at the work file's name is taken away, never written
// through: a link planted there leaves its target as it was.
TEST(MenuChange, ALinkAtTheWorkFilesNameIsNotFollowed) {
  TestDir dir;
  write_menu(dir, "AB");
  dir.write("target", "precious");
  for (const char* link : {"target", "missing"}) {
    std::filesystem::remove(dir.host(kMenuWorkFileName));
    std::filesystem::create_symlink(dir.host(link), dir.host(kMenuWorkFileName));
    EXPECT_EQ(remove_menu_record(1), MenuRemoval::kRemoved) << link;
    EXPECT_EQ(dir.read("target"), "precious") << link;
    EXPECT_FALSE(dir.exists("missing")) << link;
    EXPECT_FALSE(std::filesystem::is_symlink(dir.host(kMenuFileName))) << link;
    write_menu(dir, "AB");
  }
}

TEST(MenuChange, RemovalOutsideTheMenuChangesNothing) {
  TestDir dir;
  write_menu(dir, "AB");
  for (int n : {0, 3}) {
    MenuChange change(MenuChange::kReplace);
    EXPECT_EQ(change.remove(n), MenuRemoval::kGone) << n;
  }
  EXPECT_EQ(menu_disks(), "AB");
  EXPECT_FALSE(dir.exists(kMenuWorkFileName));
}

}  // namespace
