#include "platform/wire/wire_fd_io.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>

#include "platform/wire/line_hangup.h"

namespace {

constexpr int kSliceMs = 50;
// A shared descriptor may be in blocking mode: one that polled writable takes
// this much without blocking (a free page of a pipe, a pty below its wake-up
// mark), while a larger write could wait there past a hang-up or the stall
// limit.
constexpr size_t kSharedChunk = 256;

std::atomic<int> stall_limit_ms{kSendStallLimitMs};

bool would_block() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

}  // namespace

ssize_t fd_read_now(int fd, FdKind kind, uint8_t* data, size_t size) {
  if (fd < 0) return -1;
  ssize_t n = 0;
  if (kind == FdKind::kSocket) {
    n = recv(fd, data, size, MSG_DONTWAIT);
  } else {
    if (kind == FdKind::kShared) {
      pollfd p{fd, POLLIN, 0};
      int r = poll(&p, 1, 0);
      if (r < 0) return errno == EINTR ? 0 : -1;
      if (r == 0) return 0;
      if (p.revents & POLLNVAL) return -1;
    }
    n = read(fd, data, size);
  }
  if (n > 0) return n;
  if (n < 0 && would_block()) return 0;
  return -1;  // end of file, EIO of a closed pty, a reset connection
}

void set_send_stall_limit_ms(int ms) { stall_limit_ms.store(ms > 0 ? ms : kSendStallLimitMs); }

bool fd_write_all(int fd, FdKind kind, const uint8_t* data, size_t size) {
  const auto limit = std::chrono::milliseconds(stall_limit_ms.load());
  auto progress_at = std::chrono::steady_clock::now();
  while (size > 0) {
    if (fd < 0 || line_hung_up()) return false;
    if (std::chrono::steady_clock::now() - progress_at > limit) return false;
    if (kind == FdKind::kShared) {
      pollfd p{fd, POLLOUT, 0};
      int r = poll(&p, 1, kSliceMs);
      if (r < 0 && errno != EINTR) return false;
      if (r <= 0) continue;
      if (p.revents & (POLLERR | POLLNVAL | POLLHUP)) return false;
    }
    ssize_t n = kind == FdKind::kSocket   ? send(fd, data, size, MSG_DONTWAIT | MSG_NOSIGNAL)
                : kind == FdKind::kShared ? write(fd, data, std::min(size, kSharedChunk))
                                          : write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<size_t>(n);
      progress_at = std::chrono::steady_clock::now();
      continue;
    }
    if (n < 0 && would_block()) {
      if (kind != FdKind::kShared) {
        pollfd p{fd, POLLOUT, 0};
        int r = poll(&p, 1, kSliceMs);
        if (r > 0 && (p.revents & (POLLERR | POLLNVAL))) return false;
      }
      continue;
    }
    return false;
  }
  return true;
}

bool fd_hung_up(int fd) {
  if (fd < 0) return true;
  pollfd p{fd, 0, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

void fd_send_at_once(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void fd_keep_unsent_small(int fd) {
  int mark = kUnsentLowMark;
  setsockopt(fd, IPPROTO_TCP, TCP_NOTSENT_LOWAT, &mark, sizeof mark);
}
