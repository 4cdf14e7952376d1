#include "platform/console/shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/process/idle.h"

extern char** environ;

namespace {

ShellHandover handover;
ShellElsewhere elsewhere = nullptr;

// Like system(): while the shell has the terminal, its Ctrl-C and Ctrl-\ are
// the shell's business, not a reason to end the door.
class IgnoreTerminalSignals {
 public:
  IgnoreTerminalSignals() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int_);
    sigaction(SIGQUIT, &ignore, &old_quit_);
  }
  ~IgnoreTerminalSignals() {
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGQUIT, &old_quit_, nullptr);
  }
  IgnoreTerminalSignals(const IgnoreTerminalSignals&) = delete;
  IgnoreTerminalSignals& operator=(const IgnoreTerminalSignals&) = delete;

 private:
  struct sigaction old_int_ = {};
  struct sigaction old_quit_ = {};
};

class SpawnSetup {
 public:
  explicit SpawnSetup(bool on_terminal) {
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
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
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

int wait_for(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

void set_shell_handover(const ShellHandover& next) { handover = next; }
void set_shell_elsewhere(ShellElsewhere next) { elsewhere = next; }

int run_shell(const std::string& program) {
  // The program stops while the shell runs: what it wrote for its caller
  // (the sysop's "please wait") goes out first, wherever the shell runs.
  idle_flush();
  int status = -1;
  if (elsewhere != nullptr && elsewhere(program, &status)) return status;
  bool on_terminal = handover.suspend != nullptr && handover.resume != nullptr;
  SpawnSetup setup(on_terminal);
  IgnoreTerminalSignals ignore;
  if (on_terminal) handover.suspend();
  std::string argv0 = program;
  char* argv[] = {argv0.data(), nullptr};
  pid_t pid = 0;
  int result = -1;
  if (posix_spawnp(&pid, program.c_str(), setup.actions(), setup.attr(), argv, environ) == 0) {
    result = wait_for(pid);
  }
  if (on_terminal) handover.resume();
  return result;
}
