#include "platform/process/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace {

std::string read_all(int fd) {
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}

TEST(WriteAll, WritesMoreThanAPipeHoldsAtOnce) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>('a' + i % 26);
  std::string got;
  std::thread reader([&] { got = read_all(fds[0]); });
  EXPECT_TRUE(write_all(fds[1], bytes));
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_EQ(got, bytes);
}

TEST(WriteAll, FailsWithTheWritesErrorWhenNobodyReads) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  sigaction(SIGPIPE, &ignore, &before);
  EXPECT_FALSE(write_all(fds[1], "lost"));
  EXPECT_EQ(errno, EPIPE);
  sigaction(SIGPIPE, &before, nullptr);
  close(fds[1]);
}

void on_alarm(int) {}

// A signal that comes while the pipe is full interrupts the write before it
// takes a byte; the write is made again and nothing is lost.
TEST(WriteAll, WritesAgainAfterASignal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The pipe filled first, so the write below waits with nothing taken.
  const int flags = fcntl(fds[1], F_GETFL);
  fcntl(fds[1], F_SETFL, flags | O_NONBLOCK);
  std::string filled;
  for (char c = 'a'; write(fds[1], &c, 1) == 1; c = c == 'z' ? 'a' : static_cast<char>(c + 1)) {
    filled += c;
  }
  fcntl(fds[1], F_SETFL, flags);

  struct sigaction interrupt {};
  interrupt.sa_handler = on_alarm;  // no SA_RESTART: the write ends with EINTR
  struct sigaction before {};
  sigaction(SIGUSR1, &interrupt, &before);
  const pthread_t writer = pthread_self();
  std::string got;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pthread_kill(writer, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    got = read_all(fds[0]);
  });
  EXPECT_TRUE(write_all(fds[1], "after"));
  close(fds[1]);
  reader.join();
  close(fds[0]);
  sigaction(SIGUSR1, &before, nullptr);
  EXPECT_EQ(got, filled + "after");
}

}  // namespace
