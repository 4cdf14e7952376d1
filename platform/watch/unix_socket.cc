/*
 * Fills socket addresses, connects by path and asks the kernel who the peer is, reporting failure
 * by return value.
 */
#include "platform/watch/unix_socket.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

bool unix_socket_address(const std::string& path, sockaddr_un* address) {
  *address = {};
  address->sun_family = AF_UNIX;
  // The terminating NUL must fit too, hence >=: with Linux's 108-byte sun_path the longest path is
  // 107 bytes.
  if (path.empty() || path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

int unix_socket_connect(const std::string& path) {
  sockaddr_un address{};
  if (!unix_socket_address(path, &address)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // close() may overwrite errno, and the caller needs connect's.
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

bool unix_socket_peer(int fd, uid_t* uid, pid_t* pid) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  *uid = peer.uid;
  if (pid != nullptr) *pid = peer.pid;
  return true;
}
