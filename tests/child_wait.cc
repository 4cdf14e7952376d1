/*
 * Polls for the end of a child process until a deadline, then kills it; the form with a limit only
 * works out the deadline.
 */
#include "tests/child_wait.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

int wait_for_child(pid_t pid, std::chrono::seconds limit, const std::string& what) {
  return wait_for_child(pid, std::chrono::steady_clock::now() + limit, what);
}

int wait_for_child(pid_t pid, std::chrono::steady_clock::time_point deadline,
                   const std::string& what) {
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      // A child ended by SIGKILL (9) gives 137, as in a shell.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ADD_FAILURE() << what << " did not end in time";
      kill(pid, SIGKILL);
      // Collects the killed child, which would otherwise stay a zombie.
      waitpid(pid, nullptr, 0);
      return -1;
    }
    // No child-exit descriptor to block on: a short poll on nothing.
    poll(nullptr, 0, 5);
  }
}
