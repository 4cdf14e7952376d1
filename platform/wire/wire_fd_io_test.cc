#include "platform/wire/wire_fd_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace {

// A line of each kind the wires write to: the door's end and the caller's.
struct Line {
  FdKind kind;
  int door = -1;
  int caller = -1;
};

Line open_line(FdKind kind) {
  int fds[2] = {-1, -1};
  Line line{kind};
  if (kind == FdKind::kSocket) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return line;
    line.door = fds[0];
    line.caller = fds[1];
  } else {
    // A pipe: the door's end blocking as a board may hand it over, or
    // non-blocking as the door opens its own.
    if (pipe2(fds, O_CLOEXEC) != 0) return line;
    line.door = fds[1];
    line.caller = fds[0];
    if (kind == FdKind::kOwned) fcntl(line.door, F_SETFL, O_NONBLOCK);
  }
  return line;
}

const char* name_of(FdKind kind) {
  return kind == FdKind::kSocket ? "socket" : kind == FdKind::kOwned ? "owned" : "shared";
}

std::string pattern(size_t size) {
  std::string text;
  for (size_t i = 0; i < size; ++i) text.push_back(static_cast<char>(i * 31 % 251));
  return text;
}

// A caller that reads a few bytes at a time: every byte arrives, in order.
TEST(FdWriteAll, ACallerReadingAFewBytesAtATimeGetsEverythingInOrder) {
  for (FdKind kind : {FdKind::kSocket, FdKind::kOwned, FdKind::kShared}) {
    SCOPED_TRACE(name_of(kind));
    Line line = open_line(kind);
    ASSERT_GE(line.door, 0);
    const std::string text = pattern(300 * 1024);
    std::string got;
    std::thread caller([&] {
      char buf[7];
      while (got.size() < text.size()) {
        ssize_t n = read(line.caller, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
      }
    });
    EXPECT_TRUE(
        fd_write_all(line.door, kind, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    caller.join();
    EXPECT_TRUE(got == text);
    close(line.door);
    close(line.caller);
  }
}

// A caller that stays connected and never reads: the write gives up once
// nothing has gone for the stall limit, even on a blocking descriptor.
TEST(FdWriteAll, ACallerWhoNeverReadsFailsTheWriteAfterTheStallLimit) {
  set_send_stall_limit_ms(200);
  for (FdKind kind : {FdKind::kSocket, FdKind::kOwned, FdKind::kShared}) {
    SCOPED_TRACE(name_of(kind));
    Line line = open_line(kind);
    ASSERT_GE(line.door, 0);
    const std::string text = pattern(4 * 1024 * 1024);
    auto writing = std::async(std::launch::async, [&] {
      return fd_write_all(line.door, kind, reinterpret_cast<const uint8_t*>(text.data()),
                          text.size());
    });
    bool ended = writing.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    EXPECT_TRUE(ended);
    // A stuck write is let through, so that the test ends.
    char buf[65536];
    while (!ended && read(line.caller, buf, sizeof buf) > 0) {
      ended = writing.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    EXPECT_FALSE(writing.get());
    close(line.door);
    close(line.caller);
  }
  set_send_stall_limit_ms(0);
}

}  // namespace
