#include "comms/lock_wait_hook.h"

#include <chrono>

#include "comms/comms_test_support.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/lock_wait.h"
#include "platform/testing/test_dir.h"
#include "platform/wire/line_hangup.h"

namespace {

class LockWaitHook : public LocalCall {
 protected:
  void TearDown() override {
    set_line_hung_up(false);
    set_lock_wait_check(nullptr);
    set_lock_wait_limit(kLockWaitLimit);
    LocalCall::TearDown();
  }
};

// A remote call's hang-up during a wait is the end-to-end tests' (a real
// line); a local call has no carrier, only the board's signals.
TEST_F(LockWaitHook, LocalCallEndsOnABoardsSignalWhileWaiting) {
  TestDir dir;
  DosError error;
  // Two opens of one file lock each other out, as two nodes do.
  DosFile holder = DosFile::open_or_create("SHARED.DAT", &error);
  DosFile waiter = DosFile::open_or_create("SHARED.DAT", &error);
  ASSERT_EQ(error, kDosOk);
  DosFileLock held(holder);
  ASSERT_EQ(held.error(), kDosOk);
  watch_call_in_lock_waits();

  set_lock_wait_limit(std::chrono::milliseconds(50));
  EXPECT_EQ(waiter.lock(), kDosLockViolation);  // nothing ends the call: the limit does

  set_lock_wait_limit(kLockWaitLimit);
  set_line_hung_up(true);
  try {
    waiter.lock();
    ADD_FAILURE() << "the wait went on after SIGTERM";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

}  // namespace
