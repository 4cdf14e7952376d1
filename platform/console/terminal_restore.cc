#include "platform/console/terminal_restore.h"

#include <curses.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

namespace {

int terminal_fd = -1;
termios saved_modes{};
bool have_modes = false;
char undo[256];
size_t undo_length = 0;

constexpr int kSignals[] = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL, SIGABRT,
                            SIGINT,  SIGQUIT, SIGTERM, SIGHUP};
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];
bool installed[sizeof kSignals / sizeof kSignals[0]];

void append_cap(const char* name) {
  char* cap = tigetstr(const_cast<char*>(name));
  // terminfo's own marker for a capability that is not a string.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (cap == nullptr || cap == reinterpret_cast<char*>(-1)) return;
  const size_t n = std::strlen(cap);
  if (undo_length + n >= sizeof undo) return;
  // The undo text is written with its length, never as a C string.
  // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
  std::memcpy(undo + undo_length, cap, n);
  undo_length += n;
}

void restore_now() {
  if (terminal_fd < 0) return;
  if (undo_length > 0) {
    [[maybe_unused]] ssize_t n = write(terminal_fd, undo, undo_length);
  }
  if (have_modes) tcsetattr(terminal_fd, TCSANOW, &saved_modes);
}

void on_signal(int sig) {
  restore_now();
  // Only async-signal-safe calls here: put the default back and raise again.
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void terminal_restore_learn_undo() {
  undo_length = 0;
  // Plain attributes, the normal cursor, out of the alternate screen and keypad mode.
  append_cap("sgr0");
  append_cap("cnorm");
  append_cap("rmcup");
  append_cap("rmkx");
}

void terminal_restore_arm(int fd) {
  terminal_fd = fd;
  have_modes = tcgetattr(fd, &saved_modes) == 0;
  undo_length = 0;
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    struct sigaction current {};
    sigaction(kSignals[i], nullptr, &current);
    const bool fatal = i < 5;
    installed[i] = false;
    if (!fatal && current.sa_handler != SIG_DFL) continue;
    struct sigaction ours {};
    ours.sa_handler = on_signal;
    sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_RESETHAND;
    if (sigaction(kSignals[i], &ours, &previous[i]) == 0) installed[i] = true;
  }
}

void terminal_restore_disarm() {
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    if (!installed[i]) continue;
    // Leave alone a handler someone put in after ours.
    struct sigaction current {};
    sigaction(kSignals[i], nullptr, &current);
    if (current.sa_handler == on_signal) sigaction(kSignals[i], &previous[i], nullptr);
    installed[i] = false;
  }
  terminal_fd = -1;
}
