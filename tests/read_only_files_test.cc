// A door whose menu and response files are write-protected (mode 444, a
// sysop's archive on a read-only disk): everything that only reads them works;
// only a finished attempt, which must be appended, fails.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/answer_prompt.h"
#include "tests/door_harness.h"

namespace {

// Makes one file unwritable for the door for the scope: mode 444, and for a
// test run as root (whom the mode does not stop) a read-only bind mount of the
// file over itself.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path) : path_(path) {
    chmod(path_.c_str(), 0444);
    if (geteuid() != 0) return;
    if (mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      reason_ = std::string("cannot bind-mount a file: ") + std::strerror(errno) + "; skipped";
      return;
    }
    mounted_ = true;
    if (mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      reason_ = std::string("cannot remount read-only: ") + std::strerror(errno) + "; skipped";
    }
  }
  ~ReadOnlyFile() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool ok() const { return reason_.empty(); }
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
  bool mounted_ = false;
};

std::string padded(const std::string& text) { return text + std::string(25 - text.size(), ' '); }

// A line typed by a telnet caller: Enter goes as CR NUL.
void type_line(DoorRun& door, const std::string& text) { door.send(text + std::string("\r\0", 2)); }

// A telnet caller past the welcome, at the command prompt under the menu.
std::string to_menu(DoorRun& door) {
  door.expect("To Continue");
  door.send(" ");
  return door.expect_input("] = Help : ");
}

TEST(ReadOnlyFiles, MenuResultsScoresAndSummaryOnlyRead) {
  DoorDir dir;
  dir.write_config("PCB");
  write_door_sys(dir, DoorSys{});  // JOHN SMITH, caller 1
  dir.write_file("ZTUSERS.DAT", padded("JOHN SMITH") + padded("ANN LEE"));
  write_menu(dir, {Selection{}});
  const std::string responses = response_bytes(1, "AB", 1, 0) + response_bytes(2, "AA", 2, 0);
  dir.write_file("TESTQ.RES", responses);
  const std::string menu_bytes = dir.read_file("ZTMENU.DAT");
  ReadOnlyFile menu(dir.file_path("ZTMENU.DAT"));
  ReadOnlyFile results(dir.file_path("TESTQ.RES"));
  if (!menu.ok() || !results.ok()) GTEST_SKIP() << menu.reason() << results.reason();

  DoorRun::Options telnet;
  telnet.telnet = true;
  DoorRun door(dir, telnet);
  EXPECT_NE(to_menu(door).find(" * "), std::string::npos);
  type_line(door, "1");
  door.expect_input("] = Quit : ");
  type_line(door, "R");
  door.expect_input("] = Next : ");
  type_line(door, "");
  // The results walk ends in the score summary.
  EXPECT_NE(door.expect_input("] = Quit : ").find("Quiz Avg : "), std::string::npos);
  type_line(door, "S");
  EXPECT_NE(door.expect_input("] = Quit : ").find("You Rank "), std::string::npos);
  type_line(door, "");
  door.expect_input("] = Help : ");
  type_line(door, "Q");
  door.expect("Returning You To Test Board.");
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_EQ(door.received().find("Fatal Program Error"), std::string::npos) << door.received();
  EXPECT_EQ(dir.read_file("ZTMENU.DAT"), menu_bytes);
  EXPECT_EQ(dir.read_file("TESTQ.RES"), responses);
}

TEST(ReadOnlyFiles, AFinishedAttemptThatCannotBeAppendedIsStillTheFatalError) {
  DoorDir dir;
  dir.write_config("PCB");
  DoorSys sys;
  sys.user = "ANN LEE";
  write_door_sys(dir, sys);
  dir.write_file("ZTUSERS.DAT", padded("JOHN SMITH") + padded("ANN LEE"));
  Selection poll;
  poll.type = 'P';
  poll.questions = 1;
  write_menu(dir, {poll});
  const std::string responses = response_bytes(1, "B", 0, 0);
  dir.write_file("TESTQ.RES", responses);
  ReadOnlyFile results(dir.file_path("TESTQ.RES"));
  if (!results.ok()) GTEST_SKIP() << results.reason();

  DoorRun::Options telnet;
  telnet.telnet = true;
  DoorRun door(dir, telnet);
  to_menu(door);
  type_line(door, "1");
  door.expect_input("] = Quit : ");
  QuizCaller caller(door, dir);
  caller.send(std::string("T\r\0", 3));
  caller.answer(1, "C");
  door.expect("Fatal Program Error.  Runtime Error # = ");
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_EQ(dir.read_file("TESTQ.RES"), responses);
}

}  // namespace
