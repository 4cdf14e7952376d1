/*
 * Carries a signal out of its handler onto a normal thread: the handler writes the signal number
 * as one byte into a pipe, and a detached thread reads it and calls the action stored under that
 * number. The first watch_signal in range makes the pipe and the thread.
 */
#include "platform/process/host_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>

namespace {

constexpr int kSignals = 65;
std::array<std::atomic<SignalAction>, kSignals> actions{};
int pipe_fds[2] = {-1, -1};
std::once_flag started;

void on_signal(int signo) {
  // The interrupted code may be about to read errno, which write can change.
  int saved = errno;
  unsigned char b = static_cast<unsigned char>(signo);
  // A full pipe already holds enough wake-ups; losing this one is harmless.
  ssize_t ignored = write(pipe_fds[1], &b, 1);
  (void)ignored;
  errno = saved;
}

void watcher() {
  for (;;) {
    unsigned char b = 0;
    ssize_t n = read(pipe_fds[0], &b, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    if (b < kSignals) {
      SignalAction action = actions[b].load();
      if (action != nullptr) action();
    }
  }
}

void start() {
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return;
  // Only the write end is non-blocking: the handler must not stall, while the watcher should sleep
  // in read.
  fcntl(pipe_fds[1], F_SETFL, O_NONBLOCK);
  std::thread(watcher).detach();
}

}  // namespace

void watch_signal(int signo, SignalAction action) {
  if (signo <= 0 || signo >= kSignals) return;
  std::call_once(started, start);
  if (pipe_fds[1] < 0) return;
  // Stored before the handler goes in, so a signal that arrives at once finds its action.
  actions[signo].store(action);
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(signo, &sa, nullptr);
}

void unwatch_signal(int signo) {
  if (signo <= 0 || signo >= kSignals) return;
  if (actions[signo].load() == nullptr) return;
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  sigaction(signo, &sa, nullptr);
  actions[signo].store(nullptr);
}

void ignore_file_size_signal() {
  struct sigaction sa {};
  sa.sa_handler = SIG_IGN;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGXFSZ, &sa, nullptr);
}
