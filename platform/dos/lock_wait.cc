#include "platform/dos/lock_wait.h"

#include <sys/file.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>

#include "platform/process/idle.h"

namespace {

// Locks are held for the few milliseconds of a count and a write: the first
// tries come quickly, and no slice is long enough to delay a hang-up.
constexpr std::chrono::microseconds kFirstSlice{500};
constexpr std::chrono::microseconds kLongestSlice{10000};

std::atomic<LockWaitCheck> check{nullptr};
std::atomic<int64_t> limit_ms{kLockWaitLimit.count()};

}  // namespace

void set_lock_wait_check(LockWaitCheck value) { check.store(value); }

void run_lock_wait_check() {
  if (LockWaitCheck go_on = check.load(); go_on != nullptr) go_on();
}

std::chrono::milliseconds set_lock_wait_limit(std::chrono::milliseconds limit) {
  return std::chrono::milliseconds(limit_ms.exchange(limit.count()));
}

DosError wait_for_lock(int fd) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limit_ms.load());
  std::chrono::microseconds slice = kFirstSlice;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return kDosOk;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return dos_error_from_errno(errno);
    // A wait gives up the time slice: what the program wrote goes out first,
    // so a caller sees it while the door waits.
    if (slice == kFirstSlice) idle_flush();
    run_lock_wait_check();
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return kDosLockViolation;
    std::this_thread::sleep_for(std::min<Clock::duration>(slice, deadline - now));
    slice = std::min(slice * 2, kLongestSlice);
  }
}
