#include "platform/dos/lock_wait.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/dos/dos_file.h"
#include "platform/process/program_exit.h"
#include "platform/process/run_error.h"
#include "platform/testing/test_dir.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Another process holding the lock on a file until release() (or the end).
class LockHolder {
 public:
  explicit LockHolder(const std::string& host_path) {
    int ready[2], done[2];
    if (pipe(ready) != 0 || pipe(done) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(done[1]);
      int fd = open(host_path.c_str(), O_RDWR);
      char byte = flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
      ssize_t ignored = write(ready[1], &byte, 1);
      (void)ignored;
      ignored = read(done[0], &byte, 1);  // returns when the parent lets go
      _exit(0);
    }
    close(ready[1]);
    close(done[0]);
    release_fd_ = done[1];
    char byte = 0;
    locked_ = read(ready[0], &byte, 1) == 1 && byte == 'y';
    close(ready[0]);
  }
  ~LockHolder() { release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool locked() const { return locked_; }
  void release() {
    if (release_fd_ >= 0) close(release_fd_);
    release_fd_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_fd_ = -1;
  bool locked_ = false;
};

std::atomic<int> checks{0};
void count_check() { ++checks; }
void end_on_third_check() {
  if (++checks == 3) end_program(0);
}

// Sets the wait's limit and check for one test, and puts them back.
class LockWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    checks = 0;
    DosError error;
    file_ = DosFile::open_or_create("LOCKED.DAT", &error);
    ASSERT_EQ(error, kDosOk);
  }
  void TearDown() override {
    set_lock_wait_limit(kLockWaitLimit);
    set_lock_wait_check(nullptr);
  }
  TestDir dir_;
  DosFile file_;
};

TEST_F(LockWaitTest, GivesUpWhenAnotherProgramKeepsTheLock) {
  LockHolder holder(dir_.host("LOCKED.DAT"));
  ASSERT_TRUE(holder.locked());
  EXPECT_EQ(set_lock_wait_limit(milliseconds(300)), milliseconds(10000));
  set_lock_wait_check(count_check);
  Clock::time_point start = Clock::now();
  EXPECT_EQ(file_.lock(), kDosLockViolation);
  EXPECT_GE(Clock::now() - start, milliseconds(300));
  // It asked between slices whether to go on, more than once.
  EXPECT_GE(checks.load(), 2);
  // Where nobody expects it, it is the permission-denied error, naming the file.
  try {
    DosFileLock lock(file_);
    check_dos(lock.error(), file_.name());
    ADD_FAILURE() << "no run-time error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), kErrPermissionDenied);
    EXPECT_NE(std::string(error.what()).find("LOCKED.DAT"), std::string::npos) << error.what();
  }
}

TEST_F(LockWaitTest, TakesTheLockOnceTheHolderLetsGo) {
  LockHolder holder(dir_.host("LOCKED.DAT"));
  ASSERT_TRUE(holder.locked());
  std::thread later([&] {
    std::this_thread::sleep_for(milliseconds(100));
    holder.release();
  });
  EXPECT_EQ(file_.lock(), kDosOk);
  later.join();
  EXPECT_EQ(file_.unlock(), kDosOk);
  // A free lock is taken without a wait or a check.
  set_lock_wait_check(count_check);
  EXPECT_EQ(file_.lock(), kDosOk);
  EXPECT_EQ(checks.load(), 0);
}

TEST_F(LockWaitTest, TheCheckCanEndTheWait) {
  LockHolder holder(dir_.host("LOCKED.DAT"));
  ASSERT_TRUE(holder.locked());
  set_lock_wait_check(end_on_third_check);
  EXPECT_THROW(file_.lock(), ProgramExit);
  EXPECT_EQ(checks.load(), 3);
}

// flock belongs to the open file, not to the process: a second open of the
// file in the same program waits as another program would. (A classic POSIX
// lock would let the second open through, and its close would drop the
// first one's lock.) Every network file system the door is run on carries it
// between machines (NFS, SMB and GlusterFS as a whole-file byte-range lock).
TEST_F(LockWaitTest, AnotherOpenInTheSameProgramIsHeldOff) {
  set_lock_wait_limit(milliseconds(50));
  DosError error;
  DosFile second = DosFile::open("LOCKED.DAT", DosAccess::kRead, &error);
  ASSERT_EQ(error, kDosOk);
  ASSERT_EQ(file_.lock(), kDosOk);
  EXPECT_EQ(second.lock(), kDosLockViolation);
  second.close();  // and closing it leaves the first one's lock alone
  DosFile third = DosFile::open("LOCKED.DAT", DosAccess::kReadWrite, &error);
  ASSERT_EQ(error, kDosOk);
  EXPECT_EQ(third.lock(), kDosLockViolation);
  ASSERT_EQ(file_.unlock(), kDosOk);
  EXPECT_EQ(third.lock(), kDosOk);
}

}  // namespace
