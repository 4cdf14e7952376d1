/*
 * Checks Utf8Wire in both directions over a socket pair. Door bytes go through send and are read
 * at the caller's end; caller bytes are written there and collected with receive. Each test runs a
 * table of cases through Utf8Line, which holds the pair and the wire under test.
 */
#include "platform/wire/wire_utf8.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/process/write_all.h"
#include "platform/testing/line_pair.h"
#include "platform/wire/wire_socket.h"

namespace {

using line_testing::read_bytes;
using line_testing::TestSocketPair;

using namespace std::string_literals;

struct Utf8Line {
  TestSocketPair pair;
  Utf8Wire wire{std::make_unique<SocketWire>(dup(pair.door_fd()))};

  std::string sent_as(const std::string& door_bytes, size_t expected_size) {
    EXPECT_TRUE(wire.send(reinterpret_cast<const uint8_t*>(door_bytes.data()), door_bytes.size()));
    return read_bytes(pair.caller_fd(), expected_size);
  }

  // What the door receives of the caller's bytes (arriving in the pieces given).
  std::string typed(const std::vector<std::string>& pieces) {
    std::string got;
    for (const std::string& piece : pieces) {
      EXPECT_TRUE(write_all(pair.caller_fd(), piece));
      // A return of 0 can mean that bytes were taken but gave no character yet, as with the C3h of
      // a split letter, so one 0 does not end the wait. From the 22nd try on it does, and only
      // then is the next piece written.
      for (int tries = 0; tries < 200; ++tries) {
        uint8_t buf[64];
        ssize_t n = wire.receive(buf, sizeof buf);
        if (n < 0) break;
        got.append(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
        if (n == 0) usleep(1000);
        if (n == 0 && tries > 20) break;
      }
    }
    return got;
  }
};

TEST(Utf8WireTest, DrawnGlyphsGoOutAsUtf8AndControlsAndAnsiAsTheyAre) {
  const struct {
    std::string door;
    std::string line;
  } cases[] = {
      {"\xC9\xCD\xBB"s, "\u2554\u2550\u2557"},                      // a box's top
      {"\xDB\xDC\xDF\xB1"s, "\u2588\u2584\u2580\u2592"},            // blocks and shade
      {"\x82\xFF"s, "\u00e9\u00a0"},                                // a letter, the last byte
      {"\x01\x03\x18\x1A\x0F"s, "\u263a\u2665\u2191\u2192\u263c"},  // glyphs of control codes
      {"\x1b[0;1;37;44m\x1b[2J\x1b[23;1H"s, "\x1b[0;1;37;44m\x1b[2J\x1b[23;1H"},
      {"A z~\r\n\f\b\t\x07\x7F\0"s, "A z~\r\n\f\b\t\x07\x7F\0"s},
  };
  // One line serves all the cases, as send keeps nothing between calls.
  Utf8Line line;
  for (const auto& c : cases) {
    EXPECT_EQ(line.sent_as(c.door, c.line.size()), c.line);
  }
}

TEST(Utf8WireTest, TypedUtf8BecomesCp437AndTheRestIsDropped) {
  const struct {
    const char* what;
    std::vector<std::string> pieces;
    std::string door;
  } cases[] = {
      {"ASCII and an arrow key's sequence", {"A1 \r\x1b[A"}, "A1 \r\x1b[A"},
      {"letters with a CP437 form", {"\u00e9\u00c7\u00bd"}, "\x82\x80\xAB"s},
      {"split between two reads", {"x\xC3"s, "\xA9y"s}, "x\x82y"s},
      {"no CP437 form", {"a\u20ac\U0001F600b"}, "ab"},
      {"a control code's glyph is no key", {"\u2191\u263a\u266a"}, ""},
      {"broken sequences", {"\x80\xC0\xAF\xC3Z\xED\xA0\x80\xFF!"s}, "Z!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new wire for each case, so that a sequence left unfinished cannot touch the next one. In
    // the last case Z cuts C3h short and is kept, while ED A0 80 decodes to D800h, a surrogate,
    // and is dropped.
    Utf8Line line;
    EXPECT_EQ(line.typed(c.pieces), c.door);
  }
}

}  // namespace
