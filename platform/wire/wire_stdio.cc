/*
 * Uses descriptors 0 and 1 as the caller's line. open_stdio puts a terminal on input into raw mode
 * and finds out what output is, and send picks its way of writing from that. Input and output end
 * separately: a failed read closes one, a failed write or a drop of DTR the other, and carrier
 * needs both.
 */
#include "platform/wire/wire_stdio.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/wire/wire_fd_io.h"

namespace {

// A write to a pipe whose reader has gone raises SIGPIPE, which would kill
// the door before it could end the call; held back on this thread and
// taken away again, the write just fails.
bool write_without_sigpipe(const uint8_t* data, size_t size) {
  sigset_t pipe_set, old_set;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, &old_set);
  bool ok = fd_write_all(1, FdKind::kShared, data, size);
  if (!ok) {
    timespec zero{0, 0};
    // A zero timeout takes away a pending SIGPIPE without waiting. This has to happen before the
    // old mask returns, or the signal would be delivered at that moment.
    while (sigtimedwait(&pipe_set, nullptr, &zero) > 0) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
  return ok;
}

}  // namespace

std::unique_ptr<StdioWire> StdioWire::open_stdio(std::string* error) {
  struct stat in_stat {};
  struct stat out_stat {};
  if (fstat(0, &in_stat) != 0 || fstat(1, &out_stat) != 0) {
    *error = "stdio: standard input or output is closed";
    return nullptr;
  }
  std::unique_ptr<StdioWire> wire(new StdioWire());
  if (isatty(0) && tcgetattr(0, &wire->saved_) == 0) {
    termios raw = wire->saved_;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Set only if the mode really changed, so that the destructor does not restore settings that
    // were never replaced.
    wire->raw_ = tcsetattr(0, TCSANOW, &raw) == 0;
  }
  wire->output_socket_ = S_ISSOCK(out_stat.st_mode);
  // A board that runs its doors on the caller's socket itself (inetd-style).
  if (wire->output_socket_) fd_send_at_once(1);
  wire->output_pipe_ = S_ISFIFO(out_stat.st_mode);
  if (isatty(1)) {
    const char* name = ttyname(1);
    const int own = name != nullptr ? open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
    struct stat own_stat {};
    // The name from ttyname could lead to another device by now, for example in another mount
    // namespace. Matching device numbers prove it is the same terminal; otherwise output stays on
    // descriptor 1.
    if (own >= 0 && fstat(own, &own_stat) == 0 && S_ISCHR(own_stat.st_mode) &&
        own_stat.st_rdev == out_stat.st_rdev) {
      wire->own_terminal_ = own;
    } else if (own >= 0) {
      close(own);
    }
  }
  return wire;
}

StdioWire::~StdioWire() {
  if (own_terminal_ >= 0) close(own_terminal_);
  // TCSADRAIN lets output already written go out before the old mode comes back.
  if (raw_) tcsetattr(0, TCSADRAIN, &saved_);
}

ssize_t StdioWire::receive(uint8_t* data, size_t size) {
  if (!input_open_) return -1;
  ssize_t n = fd_read_now(0, FdKind::kShared, data, size);
  if (n < 0) input_open_ = false;
  return n;
}

bool StdioWire::send(const uint8_t* data, size_t size) {
  if (!output_open_) return false;
  // The order matters: a terminal opened a second time comes first, then a socket, then a pipe
  // with its SIGPIPE guard. What is left, such as a file, is written as a shared descriptor.
  bool ok = own_terminal_ >= 0 ? fd_write_all(own_terminal_, FdKind::kOwned, data, size)
            : output_socket_   ? fd_write_all(1, FdKind::kSocket, data, size)
            : output_pipe_     ? write_without_sigpipe(data, size)
                               : fd_write_all(1, FdKind::kShared, data, size);
  if (!ok) output_open_ = false;
  return ok;
}

void StdioWire::set_modem_control(bool dtr, bool /*rts*/) {
  // Input is left open, so bytes already sent by the caller can still be read.
  if (dtr_ && !dtr) output_open_ = false;
  dtr_ = dtr;
}

ModemLines StdioWire::modem_lines() {
  ModemLines m;
  m.carrier = input_open_ && output_open_;
  m.clear_to_send = true;
  m.data_set_ready = m.carrier;
  return m;
}
