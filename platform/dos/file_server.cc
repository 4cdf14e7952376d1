#include "platform/dos/file_server.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "platform/dos/lock_wait.h"

namespace {

std::atomic<bool> every_file_shared{false};

// f_type of the file systems whose files other machines share.
constexpr long kNetworkFileSystems[] = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFE534D42,  // SMB2
    0xFF534D42,  // CIFS
    0x00C36400,  // CephFS
    0x65735546,  // FUSE: GlusterFS, ceph-fuse and the other clients in user space
    0x01021997,  // 9P
    0x5346414F,  // AFS
    0x6B414653,  // kAFS
    0x73757245,  // Coda
    0x7461636F,  // OCFS2
    0x01161970,  // GFS2
    0x0BD00BD0,  // Lustre
};

}  // namespace

int on_network_file_system(int fd, bool* network) {
  *network = false;
  struct statfs info;
  if (fstatfs(fd, &info) != 0) return errno;
  for (long type : kNetworkFileSystems) {
    if (static_cast<long>(info.f_type) == type) *network = true;
  }
  if (every_file_shared.load()) *network = true;
  return 0;
}

int open_current_file(const std::string& host, int flags, bool* network) {
  const auto deadline = std::chrono::steady_clock::now() + kClientCacheWait;
  for (;;) {
    int fd = ::open(host.c_str(), flags, 0666);
    if (fd >= 0) {
      const int asked = on_network_file_system(fd, network);
      if (asked != ESTALE && asked != ENOENT) return fd;
      ::close(fd);
      fd = -1;
      errno = ESTALE;
    }
    if (errno != ESTALE || !wait_client_cache_slice(deadline)) return fd;
  }
}

bool wait_client_cache_slice(std::chrono::steady_clock::time_point deadline) {
  if (std::chrono::steady_clock::now() >= deadline) return false;
  run_lock_wait_check();
  std::this_thread::sleep_for(kClientCacheSlice);
  return true;
}

int length_on_server(int fd, int64_t* length) {
  *length = 0;
  struct statx info;
  // AT_STATX_FORCE_SYNC makes NFS, CephFS, SMB and FUSE ask past the
  // kernel's attribute cache; a local file system answers as fstat would.
  if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_SIZE, &info) == 0) {
    *length = static_cast<int64_t>(info.stx_size);
    return 0;
  }
  if (errno != ENOSYS && errno != EINVAL) return errno;
  struct stat st;
  if (fstat(fd, &st) != 0) return errno;
  *length = st.st_size;
  return 0;
}

void drop_cached_pages(int fd) {
  // Advice only: a file system that keeps its pages fails nothing.
  (void)posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
}

int sync_with_server(int fd) {
  while (fdatasync(fd) != 0) {
    if (errno == EINTR) continue;
    // A file that cannot be synced (a special file) has nothing kept back.
    return errno == EINVAL || errno == EROFS ? 0 : errno;
  }
  return 0;
}

void set_network_file_system_for_tests(bool every_file) { every_file_shared.store(every_file); }
