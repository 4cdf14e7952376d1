#include "platform/wire/line_hangup.h"

#include <atomic>
#include <csignal>
#include <mutex>

#include "platform/process/host_signals.h"
#include "platform/process/idle.h"

namespace {

std::atomic<bool> hung_up{false};
// A door waiting for a key looks at the line at once, not at its next tick.
void hang_up() {
  hung_up.store(true);
  idle_wake();
}

}  // namespace

void watch_line_hangup() {
  static std::once_flag once;
  std::call_once(once, [] {
    watch_signal(SIGHUP, hang_up);
    watch_signal(SIGTERM, hang_up);
  });
}

bool line_hung_up() { return hung_up.load(); }

CutOff line_hangup_cut_off() {
  // The signal's action wakes the idle descriptor; other wakes (the caller's
  // bytes arriving) are taken off it and ignored.
  return CutOff{idle_wake_fd(), POLLIN, [] {
                  idle_clear_wake();
                  return line_hung_up();
                }};
}

void set_line_hung_up(bool value) { hung_up.store(value); }
