#include "platform/dos/lock_wait.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>

#include "platform/dos/file_server.h"
#include "platform/process/idle.h"

namespace {

// Locks are held for the few milliseconds of a count and a write: the first
// tries come quickly, and no slice is long enough to delay a hang-up.
constexpr std::chrono::microseconds kFirstSlice{500};
constexpr std::chrono::microseconds kLongestSlice{10000};

std::atomic<LockWaitCheck> check{nullptr};
std::atomic<int64_t> limit_ms{kLockWaitLimit.count()};

// One try at the lock: 0 held, EWOULDBLOCK while another holds it, else the
// errno of the failure. An open-file-description lock over the whole file is
// the kind every network file system hands to its server (NFS, SMB, CephFS,
// GlusterFS all carry byte-range locks, where flock is emulated or kept on
// the client on some); like flock it belongs to the open file, so a second
// open of the same file in one process is refused as another process is, and
// closing the file lets it go. Where the kernel or the file system has no
// such locks, flock.
//
// A write lock needs a file open for writing; a file open only for reading
// takes a read lock, which holds off every writer (they all lock) and is all
// a reader needs.
int try_lock(int fd) {
  struct flock whole {};
  const int access = fcntl(fd, F_GETFL);
  whole.l_type = access >= 0 && (access & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
  whole.l_whence = SEEK_SET;  // l_start 0, l_len 0: to the end, however far it grows
  if (!network_step('O')) { if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0; return errno; }
  if (fcntl(fd, F_OFD_SETLK, &whole) == 0) return 0;
  if (errno == EAGAIN || errno == EACCES) return EWOULDBLOCK;
  if (errno != EINVAL) return errno;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
  return errno;
}

}  // namespace

DosError unlock_file(int fd) {
  struct flock whole {};
  whole.l_type = F_UNLCK;
  whole.l_whence = SEEK_SET;
  if (!network_step('O')) { flock(fd, LOCK_UN); return kDosOk; }
  if (fcntl(fd, F_OFD_SETLK, &whole) == 0) return kDosOk;
  if (errno == EINVAL && flock(fd, LOCK_UN) == 0) return kDosOk;
  return dos_error_from_errno(errno);
}

void set_lock_wait_check(LockWaitCheck value) { check.store(value); }

std::chrono::milliseconds set_lock_wait_limit(std::chrono::milliseconds limit) {
  return std::chrono::milliseconds(limit_ms.exchange(limit.count()));
}

DosError wait_for_lock(int fd) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limit_ms.load());
  std::chrono::microseconds slice = kFirstSlice;
  for (;;) {
    const int tried = try_lock(fd);
    if (tried == 0) return kDosOk;
    if (tried == EINTR) continue;
    if (tried != EWOULDBLOCK) return dos_error_from_errno(tried);
    // A wait gives up the time slice: what the program wrote goes out first,
    // so a caller sees it while the door waits.
    if (slice == kFirstSlice) idle_flush();
    if (LockWaitCheck go_on = check.load(); go_on != nullptr) go_on();
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return kDosLockViolation;
    std::this_thread::sleep_for(std::min<Clock::duration>(slice, deadline - now));
    slice = std::min(slice * 2, kLongestSlice);
  }
}
