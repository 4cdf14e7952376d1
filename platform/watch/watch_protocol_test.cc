/*
 * Checks the protocol by building a stream with the watch_ functions and feeding it to a decoder
 * one byte at a time, the hardest split for code that must wait for whole messages. One test
 * compares each payload byte by byte, the other checks that decoding stops at a bad hello or type.
 */
#include "platform/watch/watch_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/screen_writer.h"

namespace {

// Drains the decoder after every byte, so a message appears as soon as its last byte is in.
std::vector<WatchMessage> decode_bytewise(const std::string& bytes, WatchDecoder* decoder) {
  std::vector<WatchMessage> messages;
  for (char byte : bytes) {
    decoder->feed(&byte, 1);
    while (auto message = decoder->next()) messages.push_back(*message);
  }
  return messages;
}

TEST(WatchProtocol, MessagesComeBackWholeHoweverTheBytesArePieced) {
  TextScreen screen;
  ScreenWriter writer(screen);
  writer.put_cell(3, 0, Cell{'A', 0x4F});
  writer.put_cell(3, 79, Cell{0xDB, 0x71});
  // Column 80, just past the last one, is a legal cursor place and must survive the trip.
  writer.set_cursor(22, 80);
  writer.set_cursor_shape(0x20, 7);
  const std::string program(300, 'p');  // longer than one length byte holds
  const std::string bytes = watch_hello() + watch_role(kRoleWatchOnly) + watch_row(screen, 3) +
                            watch_cursor(screen) + watch_bell() + watch_frame() +
                            watch_shell(program) + watch_key(BiosKey{0x44, 0}) +
                            watch_shell_ended();
  EXPECT_EQ(watch_hello(), std::string("ZTW\x01"));

  WatchDecoder decoder;
  std::vector<WatchMessage> got = decode_bytewise(bytes, &decoder);
  // Nine pieces were sent, but the hello yields no message.
  ASSERT_EQ(got.size(), 8u);
  EXPECT_FALSE(decoder.failed());
  EXPECT_EQ(got[0].type, WatchType::kRole);
  EXPECT_EQ(got[0].payload, "W");
  EXPECT_EQ(got[1].type, WatchType::kRow);
  // One row byte and 80 cells of two bytes: 1 + 160.
  ASSERT_EQ(got[1].payload.size(), 161u);
  // The literal is split because "\x03A" would be read as a single hex escape.
  EXPECT_EQ(got[1].payload.substr(0, 3), std::string("\x03"
                                                     "A\x4F"));
  EXPECT_EQ(got[1].payload.substr(159), std::string("\xDB\x71"));
  EXPECT_EQ(got[2].payload, std::string("\x16\x50\x20\x07"));
  EXPECT_EQ(got[3].type, WatchType::kBell);
  EXPECT_EQ(got[4].type, WatchType::kFrame);
  EXPECT_EQ(got[5].type, WatchType::kShell);
  // 300 is 0x012C, low byte first; the payload keeps the length field before the program.
  EXPECT_EQ(got[5].payload, std::string("\x2C\x01") + program);
  // The explicit length keeps the zero byte, which would otherwise end the literal.
  EXPECT_EQ(got[6].payload, std::string("\x44\x00", 2));
  EXPECT_EQ(got[7].type, WatchType::kShellEnded);
}

TEST(WatchProtocol, AnotherVersionOrAnUnknownMessageEndsTheConversation) {
  // Another version, a foreign protocol, and an unknown type after one good frame.
  const std::string cases[] = {
      std::string("ZTW\x02") + watch_frame(),
      std::string("HTTP/1.0\r\n"),
      watch_hello() + watch_frame() + "X" + watch_frame(),
  };
  for (const std::string& bytes : cases) {
    WatchDecoder decoder;
    std::vector<WatchMessage> got = decode_bytewise(bytes, &decoder);
    EXPECT_TRUE(decoder.failed()) << bytes;
    // What came before the fault is delivered, nothing after it.
    EXPECT_LE(got.size(), 1u);
  }
}

}  // namespace
