#include "platform/console/shell.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/process/idle.h"
#include "platform/process/process_group.h"

extern char** environ;

namespace {

ShellHandover handover;
ShellElsewhere elsewhere = nullptr;

// Like system(): while the shell has the terminal, its Ctrl-C and Ctrl-\ are
// the shell's business, not a reason to end the door. Taking the terminal
// back from the shell's group is done from the background, which would stop
// us with SIGTTOU.
class IgnoreTerminalSignals {
 public:
  IgnoreTerminalSignals() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (size_t i = 0; i < kCount; ++i) sigaction(kSignals[i], &ignore, &old_[i]);
  }
  ~IgnoreTerminalSignals() {
    for (size_t i = 0; i < kCount; ++i) sigaction(kSignals[i], &old_[i], nullptr);
  }
  IgnoreTerminalSignals(const IgnoreTerminalSignals&) = delete;
  IgnoreTerminalSignals& operator=(const IgnoreTerminalSignals&) = delete;

 private:
  static constexpr size_t kCount = 3;
  static constexpr int kSignals[kCount] = {SIGINT, SIGQUIT, SIGTTOU};
  struct sigaction old_[kCount] = {};
};

// The terminal on standard input when this process is in its foreground:
// the shell then gets the foreground, and we take it back afterwards.
bool own_foreground() { return isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp(); }

class SpawnSetup {
 public:
  SpawnSetup(bool on_terminal, bool foreground) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attr_);
    if (!on_terminal) {
      posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
      posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0);
    }
    // Our descriptors are close-on-exec already; this also covers one handed
    // to us without the flag (a BBS's socket).
    posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr_, &all);
    posix_spawnattr_setsigmask(&attr_, &none);
    // A group of its own, so that ending the shell ends what it runs and
    // nothing of ours, and a board's signal to our group is ours to handle.
    posix_spawnattr_setpgroup(&attr_, 0);
    if (foreground) posix_spawn_file_actions_addtcsetpgrp_np(&actions_, STDIN_FILENO);
    posix_spawnattr_setflags(
        &attr_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attr_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attr() const { return &attr_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

int reap(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Waits until the descriptor reports the shell's end, for at most ms (-1:
// no limit), or until the cut-off holds. True when the shell ended.
bool wait_for_end(int pidfd, const CutOff& cut_off, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  const nfds_t count = cut_off.polled() ? 2 : 1;
  for (;;) {
    if (cut_off.now()) return false;
    int left = -1;
    if (ms >= 0) {
      left = static_cast<int>(
          std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
              .count());
      if (left <= 0) return false;
    }
    pollfd fds[2] = {{pidfd, POLLIN, 0}, {cut_off.fd, cut_off.events, 0}};
    if (poll(fds, count, left) < 0 && errno != EINTR) return false;
    if ((fds[0].revents & POLLIN) != 0) return true;
  }
}

// The shell's group as a terminal hang-up ends it: SIGHUP, and after the
// grace SIGKILL for whatever of the group is still there. The shell is
// reaped; its status.
int end_group(pid_t pid, int pidfd) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kShellHangupGraceMs);
  kill(-pid, SIGHUP);
  // A shell that stopped (reading a terminal it no longer holds) must run to
  // take the hang-up.
  kill(-pid, SIGCONT);
  if (!wait_for_end(pidfd, CutOff{}, kShellHangupGraceMs)) {
    kill(-pid, SIGKILL);
    return reap(pid);
  }
  const int status = reap(pid);
  // The shell has gone; what it started in its group gets the rest of the grace.
  while (process_group_runs(pid) && std::chrono::steady_clock::now() < deadline)
    poll(nullptr, 0, 20);
  kill(-pid, SIGKILL);
  return status;
}

int wait_for(pid_t pid, const CutOff& cut_off) {
  // The C library's own declaration of pidfd_open lacks C linkage in some
  // releases; the system call is the same.
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd < 0) return reap(pid);
  int status = -1;
  if (wait_for_end(pidfd, cut_off, -1)) {
    status = reap(pid);
  } else {
    status = end_group(pid, pidfd);
  }
  close(pidfd);
  return status;
}

}  // namespace

void set_shell_handover(const ShellHandover& next) { handover = next; }
void set_shell_elsewhere(ShellElsewhere next) { elsewhere = next; }

int run_shell(const std::string& program, const CutOff& cut_off) {
  // The program stops while the shell runs: what it wrote for its caller
  // (the sysop's "please wait") goes out first, wherever the shell runs.
  idle_flush();
  int status = -1;
  if (elsewhere != nullptr && elsewhere(program, cut_off, &status)) return status;
  bool on_terminal = handover.suspend != nullptr && handover.resume != nullptr;
  const bool foreground = on_terminal && own_foreground();
  SpawnSetup setup(on_terminal, foreground);
  IgnoreTerminalSignals ignore;
  if (on_terminal) handover.suspend();
  std::string argv0 = program;
  char* argv[] = {argv0.data(), nullptr};
  pid_t pid = 0;
  int result = -1;
  if (posix_spawnp(&pid, program.c_str(), setup.actions(), setup.attr(), argv, environ) == 0) {
    result = wait_for(pid, cut_off);
  }
  if (foreground) tcsetpgrp(STDIN_FILENO, getpgrp());
  if (on_terminal) handover.resume();
  return result;
}
