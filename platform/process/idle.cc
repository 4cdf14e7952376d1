/*
 * Lets the program sleep until something happens: idle_wait first runs the registered flushers,
 * then hands over to the installed waiter or, without one, polls an eventfd that idle_wake makes
 * readable.
 */
#include "platform/process/idle.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace {

IdleWaiter waiter = nullptr;

std::mutex flushers_mutex;
std::vector<std::pair<const void*, std::function<void()>>> flushers;

int wake_fd() {
  static const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  return fd;
}

}  // namespace

int idle_wake_fd() { return wake_fd(); }

void idle_wake() {
  const uint64_t one = 1;
  // A full counter already means "wake"; nothing to do on failure.
  [[maybe_unused]] ssize_t n = write(wake_fd(), &one, sizeof one);
}

void idle_clear_wake() {
  // One read sets the eventfd counter back to zero, so several wakes in a row end a single wait.
  uint64_t value;
  [[maybe_unused]] ssize_t n = read(wake_fd(), &value, sizeof value);
}

void set_idle_waiter(IdleWaiter idle_waiter) { waiter = idle_waiter; }

void idle_add_flusher(const void* owner, std::function<void()> flusher) {
  std::lock_guard<std::mutex> lock(flushers_mutex);
  flushers.emplace_back(owner, std::move(flusher));
}

void idle_remove_flusher(const void* owner) {
  std::lock_guard<std::mutex> lock(flushers_mutex);
  std::erase_if(flushers, [owner](const auto& f) { return f.first == owner; });
}

void idle_flush() {
  // The lock is held while the flushers run, so a flusher must not add or remove one itself.
  std::lock_guard<std::mutex> lock(flushers_mutex);
  for (auto& f : flushers) f.second();
}

void idle_wait(int max_ms) {
  idle_flush();
  // poll takes a negative timeout as "wait for ever".
  if (max_ms < 0) max_ms = 0;
  if (waiter != nullptr) {
    waiter(max_ms);
    return;
  }
  pollfd fd{wake_fd(), POLLIN, 0};
  if (poll(&fd, 1, max_ms) > 0) idle_clear_wake();
}
