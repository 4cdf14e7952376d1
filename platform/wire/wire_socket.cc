/*
 * Runs a call over a connected stream socket, which is dialled, accepted from a listener, or taken
 * over from the parent process. Each of the three factories prepares the descriptor with
 * fd_send_at_once and fd_keep_unsent_small, then gives it to a SocketWire, which closes it in its
 * destructor. From then on open_ decides everything: a failed read, a failed write or a drop of
 * DTR clears it, and it is not set again. Once it is clear, receive and send refuse at once and
 * carrier reads as off.
 */
#include "platform/wire/wire_socket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/wire/line_hangup.h"
#include "platform/wire/wire_fd_io.h"

namespace {

// The longest one poll waits for a caller before the hang-up flag is looked at again.
constexpr int kAcceptSliceMs = 100;

std::string describe(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// Frees the resolver's list on every way out of the functions that use it.
struct AddrList {
  addrinfo* list = nullptr;
  ~AddrList() {
    if (list != nullptr) freeaddrinfo(list);
  }
};

// Passive asks for addresses to bind to. With an empty host that means the wildcard address when
// passive and loopback when not. AF_UNSPEC lets both IPv4 and IPv6 come back, so callers must walk
// the list.
bool resolve(const std::string& host, const std::string& port, bool passive, AddrList* out,
             std::string* error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = passive ? AI_PASSIVE : 0;
  int r = getaddrinfo(host.empty() ? nullptr : host.c_str(), port.c_str(), &hints, &out->list);
  if (r != 0) {
    *error = host + ":" + port + ": " + gai_strerror(r);
    return false;
  }
  return true;
}

}  // namespace

SocketWire::SocketWire(int fd) : fd_(fd) {}

SocketWire::~SocketWire() {
  if (fd_ >= 0) close(fd_);
}

std::unique_ptr<SocketWire> SocketWire::connect_to(const std::string& host, const std::string& port,
                                                   std::string* error) {
  AddrList addrs;
  if (!resolve(host, port, false, &addrs, error)) return nullptr;
  // Reported only if the list yields no attempt at all; otherwise the error of the last address
  // tried replaces it.
  int last = ECONNREFUSED;
  for (addrinfo* a = addrs.list; a != nullptr; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      last = errno;
      continue;
    }
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      fd_send_at_once(fd);
      fd_keep_unsent_small(fd);
      return std::make_unique<SocketWire>(fd);
    }
    // errno is saved before close, which could overwrite it.
    last = errno;
    close(fd);
  }
  *error = describe("connect " + host + ":" + port, last);
  return nullptr;
}

std::unique_ptr<SocketWire> SocketWire::accept_one(const std::string& host, const std::string& port,
                                                   std::string* error) {
  AddrList addrs;
  if (!resolve(host, port, true, &addrs, error)) return nullptr;
  int listener = -1;
  int last = EADDRNOTAVAIL;
  // Stops at the first address that can be bound and listened on, so a name with several addresses
  // is served on one of them only.
  for (addrinfo* a = addrs.list; a != nullptr && listener < 0; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      last = errno;
      continue;
    }
    int one = 1;
    // Lets the port be bound again while connections of an earlier call are still in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(fd, a->ai_addr, a->ai_addrlen) == 0 && listen(fd, 1) == 0) {
      listener = fd;
    } else {
      last = errno;
      close(fd);
    }
  }
  if (listener < 0) {
    *error = describe("listen " + host + ":" + port, last);
    return nullptr;
  }
  // Must come before the loop, which relies on line_hung_up() to end a wait that has no time limit
  // of its own.
  watch_line_hangup();
  int caller = -1;
  while (caller < 0) {
    if (line_hung_up()) {
      *error = "listen " + host + ":" + port + ": ended before a caller came";
      break;
    }
    pollfd p{listener, POLLIN, 0};
    // A timeout (0) and an interrupted poll (-1) both go back to the hang-up check, so the wait
    // ends within about 100 ms of a hang-up.
    if (poll(&p, 1, kAcceptSliceMs) <= 0) continue;
    caller = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    // These three errors mean that this caller went away or a signal came in, not that the
    // listener is broken, so waiting goes on.
    if (caller < 0 && errno != EINTR && errno != EAGAIN && errno != ECONNABORTED) {
      *error = describe("accept " + host + ":" + port, errno);
      break;
    }
  }
  close(listener);  // one caller per line
  if (caller < 0) return nullptr;
  fd_send_at_once(caller);
  fd_keep_unsent_small(caller);
  return std::make_unique<SocketWire>(caller);
}

std::unique_ptr<SocketWire> SocketWire::adopt(int fd, std::string* error) {
  int type = 0;
  socklen_t len = sizeof type;
  // On failure the descriptor is left open and still belongs to whoever passed it in; the wire
  // owns it only on success.
  if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) != 0) {
    *error = "fd:" + std::to_string(fd) + ": not an open socket";
    return nullptr;
  }
  if (type != SOCK_STREAM) {
    *error = "fd:" + std::to_string(fd) + ": not a stream socket";
    return nullptr;
  }
  // A child of ours (the sysop's shell) must never hold the caller's line.
  int flags = fcntl(fd, F_GETFD);
  if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  // The BBS hands over its socket as it has it, Nagle's delay usually on.
  fd_send_at_once(fd);
  fd_keep_unsent_small(fd);
  return std::make_unique<SocketWire>(fd);
}

ssize_t SocketWire::receive(uint8_t* data, size_t size) {
  if (!open_) return -1;
  ssize_t n = fd_read_now(fd_, FdKind::kSocket, data, size);
  // A negative result is final: input_fd() gives -1 from here on. Zero only means that nothing has
  // arrived yet.
  if (n < 0) open_ = false;
  return n;
}

bool SocketWire::send(const uint8_t* data, size_t size) {
  if (!open_) return false;
  if (!fd_write_all(fd_, FdKind::kSocket, data, size)) {
    // After a hang-up has been noted, a failed write does not by itself mark the connection
    // closed, so receive can still be used.
    if (!line_hung_up()) open_ = false;
    return false;
  }
  return true;
}

void SocketWire::set_modem_control(bool dtr, bool /*rts*/) {
  // Only a change from on to off counts. dtr_ starts false, so the calls off, on, off hang up at
  // the third and not at the first.
  bool dropped = dtr_ && !dtr;
  dtr_ = dtr;
  if (dropped) hang_up();
}

void SocketWire::hang_up() {
  if (!open_) return;
  open_ = false;
  // The descriptor itself is closed with the wire: the UART's host thread
  // may still be polling it, and a closed number could be reused under it.
  shutdown(fd_, SHUT_RDWR);
}

ModemLines SocketWire::modem_lines() {
  ModemLines m;
  m.carrier = open_;
  m.clear_to_send = true;
  m.data_set_ready = open_;
  return m;
}
