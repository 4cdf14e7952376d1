#pragma once

// The caller's end of a line, for tests: a pty pair whose slave path a door
// opens as its serial tty, a connected socket pair whose one end a door takes
// as fd:N, and a loopback listener a door connects to. Each closes what it
// holds when it goes.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace line_testing {

inline void close_fd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Reads until count bytes have come or timeout_ms passed without them; at
// the end of input it returns what it has.
inline std::string read_bytes(int fd, size_t count, int timeout_ms = 3000) {
  std::string got;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (got.size() < count) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buf[4096];
    size_t want = std::min(sizeof buf, count - got.size());
    ssize_t n = read(fd, buf, want);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

// True when the other end has gone (end of input or an error) within timeout_ms;
// bytes still arriving before that are skipped.
inline bool sees_hang_up(int fd, int timeout_ms = 3000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buf[256];
    if (read(fd, buf, sizeof buf) <= 0) return true;
  }
}

// A pty pair: line_path() is the slave, for ZTDOOR_COMn; the test talks
// through caller_fd(), the master. Closing the master is the caller hanging up.
class TestPty {
 public:
  TestPty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      close_fd(master_);
      return;
    }
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) {
      close_fd(master_);
      return;
    }
    path_ = name;
    // The slave's line discipline is the door's to set; until the door opens
    // it, a holder of our own keeps the master from reading EIO.
    holder_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    if (holder_ >= 0 && tcgetattr(holder_, &t) == 0) {
      cfmakeraw(&t);
      tcsetattr(holder_, TCSANOW, &t);
    }
  }
  ~TestPty() {
    close_fd(holder_);
    close_fd(master_);
  }
  TestPty(const TestPty&) = delete;
  TestPty& operator=(const TestPty&) = delete;

  bool ok() const { return master_ >= 0 && holder_ >= 0; }
  const std::string& line_path() const { return path_; }
  int caller_fd() const { return master_; }
  // Lets the door's side be the only holder of the slave (call after the door
  // opened it), so that the door's hang-up reaches the caller.
  void release_slave() { close_fd(holder_); }
  void hang_up() {
    close_fd(holder_);
    close_fd(master_);
  }

 private:
  int master_ = -1;
  int holder_ = -1;
  std::string path_;
};

// A connected socket pair: door_fd() is inherited by the door (fd:N), the
// test talks through caller_fd().
class TestSocketPair {
 public:
  TestSocketPair() {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0) {
      door_ = fds[0];
      caller_ = fds[1];
    }
  }
  ~TestSocketPair() {
    close_fd(door_);
    close_fd(caller_);
  }
  TestSocketPair(const TestSocketPair&) = delete;
  TestSocketPair& operator=(const TestSocketPair&) = delete;

  bool ok() const { return door_ >= 0 && caller_ >= 0; }
  int door_fd() const { return door_; }
  int caller_fd() const { return caller_; }
  // "fd:N" plus options for a door in this process, which then owns the
  // door's end (its wire closes it).
  std::string hand_over(const std::string& options = "") {
    std::string setting = "fd:" + std::to_string(door_) + options;
    door_ = -1;
    return setting;
  }
  // For a child process: the door's end without close-on-exec.
  void keep_door_end_on_exec() { fcntl(door_, F_SETFD, 0); }
  // The test's copy of the door's end, once the door has its own.
  void close_door_end() { close_fd(door_); }
  void hang_up() { close_fd(caller_); }

 private:
  int door_ = -1;
  int caller_ = -1;
};

// A loopback TCP listener on a free port, for connect:127.0.0.1:PORT.
class TestListener {
 public:
  TestListener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(fd_, 4) != 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
      close_fd(fd_);
      return;
    }
    port_ = ntohs(a.sin_port);
  }
  ~TestListener() { close_fd(fd_); }
  TestListener(const TestListener&) = delete;
  TestListener& operator=(const TestListener&) = delete;

  bool ok() const { return fd_ >= 0; }
  int port() const { return port_; }
  // "connect:127.0.0.1:PORT"
  std::string connect_setting() const { return "connect:127.0.0.1:" + std::to_string(port_); }
  // The door's connection, or -1 after timeout_ms.
  int accept_caller(int timeout_ms = 3000) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return -1;
    return accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A free loopback port for tcp:127.0.0.1:PORT (free when asked; the door
// binds it moments later).
inline int free_loopback_port() {
  TestListener probe;
  return probe.port();
}

// Connects to 127.0.0.1:port, retrying every `retry_us` while the door is not
// listening yet. A benchmark of start-up retries often, so that its own sleep
// does not count as the door's.
inline int connect_loopback(int port, int timeout_ms = 3000, int retry_us = 10 * 1000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
    close(fd);
    usleep(static_cast<useconds_t>(retry_us));
  }
  return -1;
}

}  // namespace line_testing
