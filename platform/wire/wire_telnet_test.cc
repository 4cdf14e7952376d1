#include "platform/wire/wire_telnet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>

#include "platform/process/write_all.h"
#include "platform/testing/line_pair.h"
#include "platform/wire/wire_socket.h"

namespace {

using line_testing::read_bytes;
using line_testing::TestSocketPair;

using namespace std::string_literals;

const std::string kOffer = "\xFF\xFB\x01\xFF\xFB\x03\xFF\xFB\x00\xFF\xFD\x00"s;

struct TelnetLine {
  TestSocketPair pair;
  TelnetWire wire{std::make_unique<SocketWire>(dup(pair.door_fd()))};

  // Decoded bytes until at_least have come, or nothing came for a while.
  std::string take(size_t at_least) {
    std::string got;
    for (int quiet = 0; quiet < 300 && got.size() < at_least;) {
      uint8_t buf[64];
      ssize_t n = wire.receive(buf, sizeof buf);
      if (n < 0) break;
      if (n == 0) {
        usleep(1000);
        ++quiet;
        continue;
      }
      quiet = 0;
      got.append(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
    }
    return got;
  }
};

TEST(TelnetWireTest, OffersCharacterModeAndStripsTheCallersCommands) {
  TelnetLine line;
  EXPECT_EQ(read_bytes(line.pair.caller_fd(), kOffer.size()), kOffer);
  // Data with IAC IAC, option answers, a subnegotiation, a bare command,
  // and the two spellings of Enter.
  // clang-format off
  std::string in = "a\xFF\xFF" "b"s + "\xFF\xFD\x01"s + "\xFF\xFB\x18"s +
                   "\xFF\xFA\x18\x00" "xterm\xFF\xF0"s + "\xFF\xF1"s + "c\r\n"s + "d\r\0"s + "e"s;
  ASSERT_TRUE(write_all(line.pair.caller_fd(), in));
  EXPECT_EQ(line.take(8), "a\xFF" "bc\rd\re");
  // clang-format on
  // The refusal of the caller's WILL TTYPE went back, as telnet requires.
  EXPECT_EQ(read_bytes(line.pair.caller_fd(), 3, 500), "\xFF\xFE\x18");
}

TEST(TelnetWireTest, CrAtTheEndOfOneReadStillSwallowsTheLfOfTheNext) {
  TelnetLine line;
  read_bytes(line.pair.caller_fd(), kOffer.size());
  ASSERT_TRUE(write_all(line.pair.caller_fd(), "x\r"));
  EXPECT_EQ(line.take(2), "x\r");
  ASSERT_TRUE(write_all(line.pair.caller_fd(), "\ny"));
  EXPECT_EQ(line.take(1), "y");
}

TEST(TelnetWireTest, OutputDoublesIac) {
  TelnetLine line;
  read_bytes(line.pair.caller_fd(), kOffer.size());
  const uint8_t out[] = {'A', 0xFF, 'B', '\r'};
  ASSERT_TRUE(line.wire.send(out, sizeof out));
  // clang-format off
  EXPECT_EQ(read_bytes(line.pair.caller_fd(), 5), "A\xFF\xFF" "B\r");
  // clang-format on
  // IAC first, last, alone and in runs; nothing else is touched.
  const struct {
    std::string out;
    std::string wire;
  } cases[] = {
      {"\xFF"s, "\xFF\xFF"s},
      {"\xFF\xFF\xFFz"s, "\xFF\xFF\xFF\xFF\xFF\xFFz"s},
      {"ab\xFF"s, "ab\xFF\xFF"s},
      {"\xFEx\0\xFF\r\n\xFF"s, "\xFEx\0\xFF\xFF\r\n\xFF\xFF"s},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(line.wire.send(reinterpret_cast<const uint8_t*>(c.out.data()), c.out.size()));
    EXPECT_EQ(read_bytes(line.pair.caller_fd(), c.wire.size()), c.wire);
  }
}

TEST(TelnetWireTest, IacGarbageNeitherCrashesNorLeaksStrayBytes) {
  TelnetLine line;
  read_bytes(line.pair.caller_fd(), kOffer.size());
  std::mt19937 rng(7);
  std::string garbage;
  for (int i = 0; i < 20000; ++i) {
    // Mostly telnet's special bytes, so the parser is kept in its states.
    uint8_t b =
        (rng() % 3 == 0) ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>(0xEC + rng() % 20);
    garbage.push_back(static_cast<char>(b));
  }
  ASSERT_TRUE(write_all(line.pair.caller_fd(), garbage));
  line.take(garbage.size());  // until it has all been through
  // An unfinished subnegotiation swallows what follows until IAC SE; after
  // it, plain data is plain data again.
  ASSERT_TRUE(write_all(line.pair.caller_fd(), "\xFF\xFA\x18zz\xFF\xF0"s + "\xFF\xF0ok"s));
  std::string tail = line.take(2);
  ASSERT_GE(tail.size(), 2u);
  EXPECT_EQ(tail.substr(tail.size() - 2), "ok");
  EXPECT_TRUE(line.wire.modem_lines().carrier);
}

}  // namespace
