#include "platform/process/process_group.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(ProcessGroup, RunsWhileAMemberRunsAndNotForAZombie) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setpgid(0, 0);
    pause();
    _exit(0);
  }
  setpgid(child, child);  // either side may be first
  EXPECT_TRUE(process_group_runs(child));
  kill(child, SIGKILL);
  // Killed but not reaped: a zombie, still in the group as kill() sees it.
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
  EXPECT_FALSE(process_group_runs(child));
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(process_group_runs(child));
  EXPECT_TRUE(process_group_runs(getpgrp()));
}

}  // namespace
