/*
 * Pins down how parse_wire_setting turns a port's text into a WireSetting. Tables of settings
 * check the chosen kind, the telnet default and its overrides, the utf8 flag, and the base and irq
 * options. A last table holds texts that must be refused. Nothing here opens a wire, so the device
 * paths and descriptor numbers need not exist.
 */
#include "platform/wire/wire_setting.h"

#include <gtest/gtest.h>

namespace {

using Kind = WireSetting::Kind;

TEST(WireSettingTest, ReadsEachWireWithItsTelnetDefault) {
  struct Case {
    int com;
    const char* text;
    Kind kind;
    bool telnet;
  } cases[] = {
      {0, "/dev/ttyUSB0", Kind::kDevice, false},
      {0, "tcp:127.0.0.1:2323", Kind::kListen, true},
      {0, "tcp:[::1]:23,raw", Kind::kListen, false},
      {1, "connect:localhost:7000", Kind::kConnect, false},
      {1, "connect:localhost:7000,telnet", Kind::kConnect, true},
      {0, "fd:5", Kind::kFd, true},
      {0, "fd:5,raw", Kind::kFd, false},
      {0, "stdio", Kind::kStdio, false},
      {0, "", Kind::kNone, false},
  };
  for (const Case& c : cases) {
    WireSetting s;
    std::string error;
    // ASSERT rather than EXPECT: after a failed parse the fields below would mean nothing.
    ASSERT_TRUE(parse_wire_setting(c.com, c.text, &s, &error)) << c.text << ": " << error;
    EXPECT_EQ(s.kind, c.kind) << c.text;
    EXPECT_EQ(s.telnet, c.telnet) << c.text;
  }
  WireSetting s;
  std::string error;
  // The colons inside the brackets must not be taken for the one before the port: "[::1]:23" gives
  // host "::1", without brackets, and port "23".
  ASSERT_TRUE(parse_wire_setting(0, "tcp:[::1]:23", &s, &error));
  EXPECT_EQ(s.host, "::1");
  EXPECT_EQ(s.port, "23");
}

TEST(WireSettingTest, Utf8GoesWithAnyWire) {
  for (const char* text :
       {"fd:5,utf8", "stdio,utf8", "/dev/ttyUSB0,utf8", "tcp:[::1]:23,raw,utf8"}) {
    WireSetting s;
    std::string error;
    ASSERT_TRUE(parse_wire_setting(0, text, &s, &error)) << text << ": " << error;
    EXPECT_TRUE(s.utf8) << text;
  }
  // Without the option the flag has to stay off.
  WireSetting s;
  std::string error;
  ASSERT_TRUE(parse_wire_setting(0, "fd:5", &s, &error));
  EXPECT_FALSE(s.utf8);
}

TEST(WireSettingTest, Com3AndCom4MoveWithBaseAndIrq) {
  WireSetting s;
  std::string error;
  ASSERT_TRUE(parse_wire_setting(2, "fd:3,base=3E8,irq=5", &s, &error)) << error;
  EXPECT_EQ(*s.base, 0x3E8);
  EXPECT_EQ(*s.irq, 5);
  // The same WireSetting is used again on purpose: irq=5 from the parse above must be gone, so a
  // parse may not leave old options behind. This base also has a 0x prefix, while the one above is
  // bare hex.
  ASSERT_TRUE(parse_wire_setting(3, "/dev/ttyS3,base=0x2A0", &s, &error)) << error;
  EXPECT_EQ(*s.base, 0x2A0);
  EXPECT_FALSE(s.irq);
}

TEST(WireSettingTest, RefusesWhatMakesNoSense) {
  // clang-format off
  const std::pair<int, const char*> bad[] = {
      {0, "fd:3,base=3E8"},     // COM1 does not move
      {2, "fd:3,irq=0"},        // no such line
      {2, "fd:3,irq=8"},
      {2, "fd:3,base=XYZ"},
      {0, "stdio,telnet"},      // not a socket
      {0, "/dev/ttyS0,raw"},
      {0, "tcp:2323"},          // no host
      {0, "connect:host:port"},
      {0, "fd:x"},
      {0, "fd:3,fast"},
      {0, "fd:3,UTF8"},
      {0, ",raw"},
  };
  // clang-format on
  for (const auto& [com, text] : bad) {
    WireSetting s;
    std::string error;
    EXPECT_FALSE(parse_wire_setting(com, text, &s, &error)) << text;
    // A refusal must also give a reason.
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
