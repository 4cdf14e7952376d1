#include "platform/watch/socket_file_removal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/testing/test_dir.h"
#include "platform/watch/unix_socket.h"

namespace {

// What the children's endings work on (they are plain functions).
std::string socket_path;
int raised = 0;

struct stat bind_socket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  EXPECT_TRUE(unix_socket_address(path, &address));
  EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0);
  return info;
}

// Runs `ending` in a child that armed the removal; how the child ended.
int child_status(const std::string& path, int ignored_signal, void (*ending)()) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (ignored_signal != 0) signal(ignored_signal, SIG_IGN);
    const struct stat info = bind_socket(path);
    arm_socket_file_removal(path, info.st_dev, info.st_ino);
    ending();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(SocketFileRemoval, AnEndingSignalRemovesTheFileAndStillEndsTheProgram) {
  TestDir dir;
  const std::string path = dir.host("node1.sock");
  for (int sig : {SIGQUIT, SIGTERM, SIGABRT}) {
    SCOPED_TRACE(sig);
    raised = sig;
    const int status = child_status(path, 0, [] { raise(raised); });
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_FALSE(dir.exists("node1.sock"));
  }
}

TEST(SocketFileRemoval, AnIgnoredSignalAndAFileMadeSinceAreLeftAlone) {
  TestDir dir;
  const std::string path = dir.host("node1.sock");
  socket_path = path;
  // Ignored before: the signal ends nothing, and the file stays.
  int status = child_status(path, SIGHUP, [] { raise(SIGHUP); });
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_TRUE(dir.exists("node1.sock"));
  unlink(path.c_str());

  // Another program's socket at the path now: not ours to remove.
  status = child_status(path, 0, [] {
    // The same path, a new file (a new inode) in place of the one armed.
    unlink(socket_path.c_str());
    bind_socket(socket_path);
    raise(SIGTERM);
  });
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(dir.exists("node1.sock"));
}

}  // namespace
