/*
 * Tells a connected stream socket from other descriptors by asking the kernel for its type, then
 * for its peer's address.
 */
#include "platform/wire/connected_socket.h"

#include <sys/socket.h>

bool is_connected_stream_socket(int fd) {
  if (fd < 0) return false;
  int type = 0;
  socklen_t len = sizeof type;
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) != 0 || type != SOCK_STREAM) return false;
  sockaddr_storage peer{};
  socklen_t peer_len = sizeof peer;
  return getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_len) == 0;
}
