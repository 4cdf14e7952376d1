#include "platform/dos/file_server.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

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

bool on_network_file_system(int fd) {
  if (every_file_shared.load()) return true;
  struct statfs info;
  if (fstatfs(fd, &info) != 0) return false;
  for (long type : kNetworkFileSystems) {
    if (static_cast<long>(info.f_type) == type) return true;
  }
  return false;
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

int sync_with_server(int fd) {
  while (fdatasync(fd) != 0) {
    if (errno == EINTR) continue;
    // A file that cannot be synced (a special file) has nothing kept back.
    return errno == EINVAL || errno == EROFS ? 0 : errno;
  }
  return 0;
}

void set_network_file_system_for_tests(bool every_file) { every_file_shared.store(every_file); }
