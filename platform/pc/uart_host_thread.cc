#include "platform/pc/uart.h"

// The UART's host side: the thread that takes bytes from the wire into the
// receive FIFO and raises the interrupt line, and the wake-up that stirs it
// when the program changes what it waits for. uart.cc holds the registers.

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/pc/pic.h"
#include "platform/process/idle.h"

namespace {

// A descriptor that says ready but yields nothing is looked at again after this.
constexpr int kBackoffMs = 1;
// The chip's character time-out: bytes below the trigger level are reported
// once the line has been quiet this long.
constexpr int kCharacterTimeoutMs = 1;

}  // namespace

void Uart16550::kick() {
  if (wake_fd_ < 0) return;
  uint64_t one = 1;
  ssize_t ignored = write(wake_fd_, &one, sizeof one);
  (void)ignored;
}

void Uart16550::start_thread() {
  if (thread_.joinable()) {
    if (!stop_.load()) return;
    if (thread_.get_id() == std::this_thread::get_id()) {
      stop_.store(false);  // re-enabled from inside its own handler
      running_.store(true);
      return;
    }
    thread_.join();
  }
  stop_.store(false);
  running_.store(true);
  thread_ = std::thread([this] { host_loop(); });
}

void Uart16550::stop_thread() {
  if (!thread_.joinable()) return;
  stop_.store(true);
  running_.store(false);
  kick();
  // The handler itself may switch interrupts off; its thread then ends when
  // the handler returns and is joined by whoever starts or destroys it.
  if (thread_.get_id() == std::this_thread::get_id()) return;
  thread_.join();
}

void Uart16550::host_loop() {
  bool backoff = false;
  while (!stop_.load()) {
    bool want_input = false;
    bool buffered = false;
    // Bytes wait in the FIFO and the last read filled it: more may follow, or
    // none. A quiet wire must still let them be reported (the time-out
    // interrupt), or the caller's last few keys would wait for the next one.
    bool quiet_check = false;
    int in_fd = -1;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      want_input = wire_ && !wire_gone_ && !loopback() && rx_fifo_.size() < fifo_capacity();
      if (want_input) {
        in_fd = wire_->input_fd();
        buffered = wire_->has_buffered_input();
        quiet_check = !buffered && !rx_fifo_.empty() && !wire_idle_;
      }
    }
    pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {in_fd, POLLIN, 0}};
    nfds_t count = (want_input && in_fd >= 0 && !backoff) ? 2 : 1;
    int timeout = -1;
    if (want_input && buffered) timeout = 0;
    if (backoff) timeout = kBackoffMs;
    if (quiet_check && timeout < 0) timeout = kCharacterTimeoutMs;
    int ready = poll(fds, count, timeout);
    if (ready < 0 && errno != EINTR) break;
    if (fds[0].revents & POLLIN) {
      uint64_t n = 0;
      ssize_t ignored = read(wake_fd_, &n, sizeof n);
      (void)ignored;
    }
    if (stop_.load()) break;
    if (ready == 0 && quiet_check) {
      std::lock_guard<std::mutex> lock(mutex_);
      wire_idle_ = true;
    }
    const bool input_ready = count == 2 && fds[1].revents != 0;
    backoff = receive_and_offer(want_input && (input_ready || buffered || backoff), input_ready);
  }
}

bool Uart16550::receive_and_offer(bool pull, bool input_ready) {
  bool offer = false;
  bool went = false;
  bool backoff = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t before = rx_fifo_.size();
    const bool was_gone = wire_gone_;
    if (pull) pull_from_wire();
    went = wire_gone_ && !was_gone;
    // A descriptor that says ready but yields nothing (and is not gone)
    // is given a moment instead of being asked again at once.
    backoff = input_ready && !wire_gone_ && rx_fifo_.size() == before &&
              rx_fifo_.size() < fifo_capacity();
    note_line_level();
    // The 8259 takes the rising edge of the line: a line that stayed high
    // after its handler ran (bytes left behind on a full ring) is not
    // offered again until it drops or the driver rewrites IER.
    offer = line_high() && irq_armed_;
    if (offer) irq_armed_ = false;
  }
  // A program waiting for a key must see a caller who hung up at once,
  // not at its next look at the clock.
  if (went) idle_wake();
  if (offer && !pic().deliver(irq_)) {
    // Masked or behind a line in service: the request stays latched, and
    // the controller's notice (mask written, end of interrupt) brings it.
    std::lock_guard<std::mutex> lock(mutex_);
    irq_armed_ = true;
  }
  return backoff;
}

void Uart16550::take_waiting_input() {
  if (!running_.load()) return;  // polled: the program reads the wire itself
  int fd = -1;
  bool buffered = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!wire_ || wire_gone_ || loopback() || rx_fifo_.size() >= fifo_capacity()) return;
    fd = wire_->input_fd();
    buffered = wire_->has_buffered_input();
  }
  if (!buffered) {
    pollfd p{fd, POLLIN, 0};
    if (fd < 0 || poll(&p, 1, 0) <= 0) return;
  }
  receive_and_offer(true, true);
}
