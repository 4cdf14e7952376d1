/*
 * Drives a real WatchServer over a Unix socket in a test directory, with a small client playing
 * the watcher. The tests start no thread, so what a client sends waits in the kernel until
 * something calls pump; the client's reading helpers therefore pump the server between their own
 * non-blocking reads. Keys end up in the BIOS keyboard, which is shared by the whole process and
 * is emptied around each test.
 */
#include "platform/watch/watch_server.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/bios/bios_keyboard.h"
#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/screen/screen_writer.h"
#include "platform/testing/test_dir.h"
#include "platform/watch/unix_socket.h"
#include "platform/watch/watch_protocol.h"

namespace {

// A watcher's end of the socket, reading the door's messages.
class Peer {
 public:
  // The kernel completes the connection from the listen queue, so this succeeds before the server
  // has been pumped.
  explicit Peer(const std::string& path) { fd_ = unix_socket_connect(path); }
  ~Peer() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor twice.
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  bool connected() const { return fd_ >= 0; }
  // A short write counts as a failure. ASSERT_EQ leaves just this function, so the calling test
  // still goes on.
  void send(const std::string& bytes) const {
    ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The messages that have arrived, up to and including the next frame's end
  // (or the role, when no frame comes), while the server is pumped.
  std::vector<WatchMessage> take(WatchServer& server, const TextScreen& screen) {
    std::vector<WatchMessage> got;
    // Bounded, so that a silent server fails the test instead of hanging it: 200 rounds of at most
    // 10 ms, about two seconds.
    for (int i = 0; i < 200; ++i) {
      server.pump(screen);
      char bytes[8192];
      const ssize_t n = recv(fd_, bytes, sizeof bytes, MSG_DONTWAIT);
      if (n > 0) decoder_.feed(bytes, static_cast<size_t>(n));
      while (auto message = decoder_.next()) {
        got.push_back(*message);
        // Messages behind the frame's end stay in decoder_ for the next take.
        if (message->type == WatchType::kFrame) return got;
      }
      // Something came and the socket is drained, but no frame ended: this is how a role sent
      // alone gets back to the test.
      if (!got.empty() && n < 0) return got;
      poll(nullptr, 0, server.wait_ms(screen, 10));
    }
    return got;
  }
  // True when the server has hung up.
  bool hung_up(WatchServer& server, const TextScreen& screen) const {
    // Bytes that arrive before the hang-up are thrown away. recv answers 0 once the other end has
    // closed, and a negative result just means another try, for about a second in all.
    for (int i = 0; i < 200; ++i) {
      server.pump(screen);
      char bytes[8192];
      const ssize_t n = recv(fd_, bytes, sizeof bytes, MSG_DONTWAIT);
      if (n == 0) return true;
      if (n < 0) poll(nullptr, 0, 5);
    }
    return false;
  }

 private:
  int fd_ = -1;
  WatchDecoder decoder_;
};

// Row numbers in order of arrival. A row's payload starts with its number, and the cells follow as
// character and attribute pairs.
std::vector<int> rows_in(const std::vector<WatchMessage>& messages) {
  std::vector<int> rows;
  for (const WatchMessage& m : messages) {
    if (m.type == WatchType::kRow) rows.push_back(static_cast<uint8_t>(m.payload[0]));
  }
  return rows;
}

class WatchServerTest : public ::testing::Test {
 protected:
  void SetUp() override { bios_clear_keys(); }
  void TearDown() override { bios_clear_keys(); }
  std::unique_ptr<WatchServer> listen() {
    std::string error;
    auto server = WatchServer::listen(path_, &error);
    EXPECT_TRUE(server) << error;
    return server;
  }
  // The order matters: path_ is built from dir_, and writer_ refers to screen_.
  TestDir dir_;
  std::string path_ = dir_.host("node1.sock");
  TextScreen screen_;
  ScreenWriter writer_{screen_};
};

TEST(WatchPath, PercentNIsTheNode) {
  EXPECT_EQ(watch_path_for_node("/run/zt/node%n.sock", 3), "/run/zt/node3.sock");
  EXPECT_EQ(watch_path_for_node("%n-%n", 12), "12-12");
  EXPECT_EQ(watch_path_for_node("/run/zt/sysop.sock", 3), "/run/zt/sysop.sock");
  // A percent sign without an n after it stays as it is.
  EXPECT_EQ(watch_path_for_node("50%", 1), "50%");
}

TEST_F(WatchServerTest, TheSocketIsTheOwnersAndGoesWithTheServer) {
  auto server = listen();
  struct stat info {};
  ASSERT_EQ(lstat(path_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  server.reset();
  EXPECT_FALSE(dir_.exists("node1.sock"));
}

TEST_F(WatchServerTest, WhatIsAlreadyAtThePath) {
  // A socket file nobody answers on is replaced.
  {
    // Closing a bound socket leaves its file behind, which makes the stale file this case needs.
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    ASSERT_TRUE(unix_socket_address(path_, &address));
    ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(stale);
  }
  auto server = listen();
  ASSERT_TRUE(server);
  EXPECT_TRUE(Peer(path_).connected());

  // A live one, and a file that is no socket, are errors that name the path.
  std::string error;
  // The first server still holds the path, so this attempt must find it alive.
  EXPECT_FALSE(WatchServer::listen(path_, &error));
  EXPECT_EQ(error, path_ + " is in use by a running door");
  dir_.write("plain", "keep me");
  EXPECT_FALSE(WatchServer::listen(dir_.host("plain"), &error));
  EXPECT_EQ(error, dir_.host("plain") + " exists and is not a socket");
  EXPECT_EQ(dir_.read("plain"), "keep me");
  // A Unix socket address has room for little more than a hundred bytes, so the 120-letter name is
  // too long in any directory.
  const std::string long_path = dir_.host(std::string(120, 'x'));
  EXPECT_FALSE(WatchServer::listen(long_path, &error));
  EXPECT_EQ(error, long_path + " is too long for a socket");
}

TEST_F(WatchServerTest, TheWholeScreenOnAttachThenOnlyTheRowsThatChanged) {
  auto server = listen();
  // Drawn before the watcher attaches, so it can reach the peer only as part of the whole first
  // screen.
  writer_.put_cell(0, 0, Cell{'Z', 0x1E});
  Peer peer(path_);
  peer.send(watch_hello());
  std::vector<WatchMessage> first = peer.take(*server, screen_);
  ASSERT_EQ(first.size(), 28u);  // role, 25 rows, cursor, frame
  EXPECT_EQ(first[0].type, WatchType::kRole);
  EXPECT_EQ(first[0].payload, "K");
  EXPECT_EQ(rows_in(first).size(), 25u);
  // Byte 0 is the row number; the first cell's character and attribute come next.
  EXPECT_EQ(first[1].payload.substr(1, 2), "Z\x1E");
  EXPECT_EQ(server->watchers(), 1u);

  // One cell in each of two rows: the next frame must carry rows 5 and 24 and no other.
  writer_.put_cell(5, 10, Cell{'x', 0x07});
  writer_.put_cell(24, 79, Cell{'y', 0x4F});
  writer_.ring_bell();
  std::vector<WatchMessage> next = peer.take(*server, screen_);
  EXPECT_EQ(rows_in(next), (std::vector<int>{5, 24}));
  ASSERT_FALSE(next.empty());
  // The bell comes just ahead of the frame's end, which is the last message.
  EXPECT_EQ(next[next.size() - 2].type, WatchType::kBell);

  // The cursor alone moving is a frame too.
  writer_.set_cursor(10, 3);
  std::vector<WatchMessage> moved = peer.take(*server, screen_);
  // The cursor and the frame's end, without any row. The cursor's payload starts with row 10 and
  // column 3, as 0x0A and 0x03.
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0].payload.substr(0, 2), "\x0A\x03");
}

TEST_F(WatchServerTest, OnlyTheHolderTypesAndTheNextTakesOverWhenItLeaves) {
  auto server = listen();
  auto holder = std::make_unique<Peer>(path_);
  holder->send(watch_hello());
  // Waiting for the role here settles who attached first before the second peer connects.
  EXPECT_EQ(holder->take(*server, screen_)[0].payload, "K");
  Peer second(path_);
  second.send(watch_hello());
  EXPECT_EQ(second.take(*server, screen_)[0].payload, "W");

  // The key that must be ignored is sent first, so it gets every chance to arrive ahead of the
  // holder's.
  second.send(watch_key(BiosKey{0x44, 0}));
  holder->send(watch_key(BiosKey{0x48, 0}));
  BiosKey key{};
  for (int i = 0; i < 200 && !bios_key_waiting(&key); ++i) {
    server->pump(screen_);
    poll(nullptr, 0, 5);
  }
  // One more round, so that a key wrongly let through would be in the buffer for the checks below.
  server->pump(screen_);
  EXPECT_EQ(bios_read_key(), (BiosKey{0x48, 0}));
  EXPECT_EQ(bios_last_key_source(), KeySource::kWatcher);
  EXPECT_FALSE(bios_key_waiting());

  holder.reset();
  // Pumping inside take lets the server notice the closed socket and pass the keyboard on.
  std::vector<WatchMessage> told = second.take(*server, screen_);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told[0].type, WatchType::kRole);
  EXPECT_EQ(told[0].payload, "K");
  EXPECT_EQ(server->watchers(), 1u);
}

TEST_F(WatchServerTest, APeerThatSpeaksSomethingElseIsHungUpOn) {
  auto server = listen();
  Peer peer(path_);
  peer.send("GET / HTTP/1.0\r\n\r\n");
  EXPECT_TRUE(peer.hung_up(*server, screen_));
  // The count covers peers that have said hello, and this one never did.
  EXPECT_EQ(server->watchers(), 0u);
}

TEST_F(WatchServerTest, AShellFromAConsoleKeyIsNotTheWatchers) {
  auto server = listen();
  Peer peer(path_);
  peer.send(watch_hello());
  peer.take(*server, screen_);
  bios_push_key(BiosKey{0x3F, 0}, KeySource::kConsole);
  // run_shell goes by the key the program took last, so the console's key has to be read and not
  // just pushed. A holder is attached, yet the answer is false and no shell starts.
  bios_read_key();
  EXPECT_FALSE(server->run_shell("/bin/sh"));
}

}  // namespace
