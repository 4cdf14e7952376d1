#include "platform/wire/wire_socket.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/testing/line_pair.h"

namespace {

using line_testing::connect_loopback;
using line_testing::TestListener;
using line_testing::TestSocketPair;

bool sends_at_once(int fd) {
  int on = 0;
  socklen_t len = sizeof on;
  return getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &len) == 0 && on != 0;
}

// A socket the BBS hands over comes as it has it, Nagle's delay on: the
// door switches that off, or every screen after its first write would wait
// for the caller's delayed acknowledgement.
TEST(SocketWireTest, AnAdoptedTcpSocketSendsAtOnceAndAUnixOneIsTakenAsItIs) {
  TestListener listener;
  ASSERT_TRUE(listener.ok());
  const int caller = connect_loopback(listener.port());
  const int door_end = listener.accept_caller();
  ASSERT_GE(door_end, 0);
  ASSERT_FALSE(sends_at_once(door_end));
  std::string error;
  {
    auto wire = SocketWire::adopt(door_end, &error);
    ASSERT_NE(wire, nullptr) << error;
    EXPECT_TRUE(sends_at_once(door_end));
    const uint8_t hello[] = {'h', 'i'};
    EXPECT_TRUE(wire->send(hello, sizeof hello));
    EXPECT_EQ(line_testing::read_bytes(caller, 2), "hi");
  }
  close(caller);

  TestSocketPair pair;
  auto wire = SocketWire::adopt(pair.door_fd(), &error);
  ASSERT_NE(wire, nullptr) << error;
  pair.hand_over();  // the wire owns the door's end now
  const uint8_t hello[] = {'o', 'k'};
  EXPECT_TRUE(wire->send(hello, sizeof hello));
  EXPECT_EQ(line_testing::read_bytes(pair.caller_fd(), 2), "ok");
}

}  // namespace
