#include "platform/watch/socket_file_removal.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
                            SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr size_t kCount = sizeof kSignals / sizeof kSignals[0];
struct sigaction previous[kCount];
bool installed[kCount];

// A copy the signal handler can read without allocating.
char armed_path[4096];
dev_t armed_device = 0;
ino_t armed_inode = 0;

void remove_if_ours(const char* path, dev_t device, ino_t inode) {
  struct stat info {};
  if (lstat(path, &info) == 0 && info.st_dev == device && info.st_ino == inode) unlink(path);
}

void on_signal(int sig) {
  // Only async-signal-safe calls here (lstat, unlink, sigaction, raise).
  remove_if_ours(armed_path, armed_device, armed_inode);
  for (size_t i = 0; i < kCount; ++i) {
    if (kSignals[i] == sig && installed[i]) sigaction(sig, &previous[i], nullptr);
  }
  raise(sig);
}

}  // namespace

void remove_socket_file(const std::string& path, dev_t device, ino_t inode) {
  remove_if_ours(path.c_str(), device, inode);
}

void arm_socket_file_removal(const std::string& path, dev_t device, ino_t inode) {
  disarm_socket_file_removal();
  if (path.size() >= sizeof armed_path) return;
  std::memcpy(armed_path, path.c_str(), path.size() + 1);
  armed_device = device;
  armed_inode = inode;
  for (size_t i = 0; i < kCount; ++i) {
    struct sigaction current {};
    sigaction(kSignals[i], nullptr, &current);
    const bool fatal = i < 5;
    // An ignored signal ends nothing. A handler that stays installed (the
    // line's hang-up) ends the program by unwinding, which removes the file;
    // a one-shot one (the terminal's restore) ends it the hard way, so ours
    // runs first and hands the signal on to it.
    if (current.sa_handler == SIG_IGN) continue;
    if (!fatal && current.sa_handler != SIG_DFL && (current.sa_flags & SA_RESETHAND) == 0) {
      continue;
    }
    struct sigaction ours {};
    ours.sa_handler = on_signal;
    sigemptyset(&ours.sa_mask);
    if (sigaction(kSignals[i], &ours, &previous[i]) == 0) installed[i] = true;
  }
}

void disarm_socket_file_removal() {
  for (size_t i = 0; i < kCount; ++i) {
    if (!installed[i]) continue;
    // Leave alone a handler someone put in after ours.
    struct sigaction current {};
    sigaction(kSignals[i], nullptr, &current);
    if (current.sa_handler == on_signal) sigaction(kSignals[i], &previous[i], nullptr);
    installed[i] = false;
  }
  armed_path[0] = '\0';
}
