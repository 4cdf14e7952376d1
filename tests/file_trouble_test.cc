// The door meets trouble with its shared files: a file-size limit that ends
// an append half way, and a lock that another program holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/door_harness.h"

namespace {

void write_board(const DoorDir& dir) {
  dir.write_config("PCB", "Test Board");
  write_door_sys(dir, DoorSys{});
  write_menu(dir, {Selection{}});
}

// A caller file of `n` other callers.
std::string caller_file(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) {
    std::string name = "CALLER " + std::to_string(i);
    bytes += name + std::string(25 - name.size(), ' ');
  }
  return bytes;
}

TEST(FileTrouble, FileSizeLimitIsTheDiskFullErrorWithNoTornRecord) {
  DoorDir dir;
  write_board(dir);
  // 2621 callers fill 65525 bytes: the new caller's 25 would end past 64 KiB.
  const std::string users = caller_file(2621);
  dir.write_file("ZTUSERS.DAT", users);
  DoorRun::Options options;
  options.file_size_limit = 65536;
  DoorRun door(dir, options);
  door.expect(
      "Fatal Program Error.  Runtime Error # =  61\r\n\r\n\r\n\r\n"
      "This is a 'disk full' error.\r\n");
  // A clean ending, not a death by SIGXFSZ, and the file as it was.
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_EQ(dir.read_file("ZTUSERS.DAT"), users);
}

// The welcome's last line: the door looks up its caller right after it.
const std::string kWelcomeEnd = std::string(60, '\xC4') + "\x1b[0m\r\n";

// A door whose caller file is locked by this process, as by a stuck node,
// waiting for the lock right after its welcome, which the caller has seen.
class WaitingForLock {
 public:
  WaitingForLock() {
    write_board(dir);
    fd_ = open(dir.file_path("ZTUSERS.DAT").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    EXPECT_EQ(flock(fd_, LOCK_EX), 0);
    door = std::make_unique<DoorRun>(dir);
    door->expect(kWelcomeEnd);
  }
  ~WaitingForLock() {
    door.reset();
    if (fd_ >= 0) close(fd_);
  }
  WaitingForLock(const WaitingForLock&) = delete;
  WaitingForLock& operator=(const WaitingForLock&) = delete;

  DoorDir dir;
  std::unique_ptr<DoorRun> door;

 private:
  int fd_ = -1;
};

TEST(FileTrouble, HangUpWhileWaitingForALockEndsTheCall) {
  struct Case {
    const char* what;
    int signo;  // 0: the caller hangs up
  };
  for (const Case& c : {Case{"hang-up", 0}, Case{"SIGHUP", SIGHUP}, Case{"SIGTERM", SIGTERM}}) {
    SCOPED_TRACE(c.what);
    WaitingForLock at;
    if (c.signo == 0) {
      at.door->hang_up();
    } else {
      at.door->send_signal(c.signo);
    }
    EXPECT_EQ(at.door->wait_exit(std::chrono::seconds(5)), 0);
    EXPECT_NE(at.door->screen_text().find("Lost Carrier!"), std::string::npos)
        << at.door->screen_text();
    // It never got past the lock.
    EXPECT_EQ(at.door->received().find("\x1b[23;1H"), std::string::npos);
    EXPECT_EQ(at.dir.read_file("ZTUSERS.DAT"), "");
  }
}

// The whole ten seconds: the door's own program, as a board runs it, has no
// shorter wait.
TEST(FileTrouble, LockHeldForTenSecondsIsThePermissionDeniedError) {
  WaitingForLock at;
  const auto start = std::chrono::steady_clock::now();
  at.door->expect(
      "Fatal Program Error.  Runtime Error # =  70\r\n\r\n\r\n\r\n"
      "Permission denied error.  A network conflict?\r\n",
      std::chrono::seconds(20));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(9));
  EXPECT_EQ(at.door->wait_exit(), 0);
  EXPECT_EQ(at.dir.read_file("ZTUSERS.DAT"), "");
}

// The local tools wait the same way; what ends them names the file.
TEST(FileTrouble, SysopToolGivesUpALockHeldForTenSecondsNamingTheFile) {
  DoorDir dir;
  dir.write_file("ZTMENU.DAT", "");
  const int fd = open(dir.file_path("ZTMENU.DAT").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  DoorRun::Options options;
  options.program = "ztsysop";
  options.args = {};
  options.caller = false;
  // A poll of one question from the keyboard, then goodbye.
  options.local_keys =
      "a\nk\np\nBest Colour\ncolour\n1\ny\nPick the best\n"
      "Which colour is best?\n\nRed\nBlue\n\ny\nn\nq\n";
  DoorRun sysop(dir, options);
  EXPECT_NE(sysop.wait_exit(std::chrono::seconds(20)), 0);
  EXPECT_NE(sysop.screen_text().find("Permission denied (run-time error 70): ZTMENU.DAT"),
            std::string::npos)
      << sysop.screen_text();
  EXPECT_EQ(dir.read_file("ZTMENU.DAT"), "");
  close(fd);
}

}  // namespace
