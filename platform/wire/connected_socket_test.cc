/*
 * Tries the check on a connected stream socket, which passes, and on five descriptors that each
 * fail for a different reason.
 */
#include "platform/wire/connected_socket.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

TEST(ConnectedSocket, OnlyAStreamSocketWithAPeer) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_TRUE(is_connected_stream_socket(pair[0]));
  int datagrams[2];
  // This pair has peers, so it is the socket type that rules it out.
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, datagrams), 0);
  EXPECT_FALSE(is_connected_stream_socket(datagrams[0]));
  // The right type but never connected, so getpeername is what fails.
  const int unconnected = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(unconnected, 0);
  EXPECT_FALSE(is_connected_stream_socket(unconnected));
  const int file = open("/dev/null", O_RDONLY);
  EXPECT_FALSE(is_connected_stream_socket(file));
  EXPECT_FALSE(is_connected_stream_socket(-1));
  EXPECT_FALSE(is_connected_stream_socket(999));
  for (int fd : {pair[0], pair[1], datagrams[0], datagrams[1], unconnected, file}) close(fd);
}

}  // namespace
