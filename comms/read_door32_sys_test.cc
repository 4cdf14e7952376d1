/*
 * Writes small DOOR32.SYS files into a test directory, runs read_door32_sys on them and checks
 * both door_call and the wire setting of COM1. Three things outlive a read and can colour the next
 * one: door_call, COM1's default wire and the ZTDOOR_COM1 variable. The fixture resets them around
 * each test, and the table tests call SetUp and TearDown themselves so that each case starts fresh
 * too.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "comms/door_call.h"
#include "comms/drop_files.h"
#include "platform/process/run_error.h"
#include "platform/testing/test_dir.h"
#include "platform/wire/wire_setting.h"

namespace {

// Ends each line with CR LF. The reader takes exactly eleven lines, so a complete file needs
// eleven strings here, unused lines included.
std::string door32(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class Door32Sys : public ::testing::Test {
 protected:
  void SetUp() override {
    // A ZTDOOR_COM1 left in the environment would win over the file's socket and turn the local
    // cases into remote calls.
    unsetenv("ZTDOOR_COM1");
    door_call = DoorCall{};
    door_call.DropDir = ".";
    door_call.BbsType = "DOOR32";
  }
  void TearDown() override {
    door_call = DoorCall{};
    // The default wire is kept outside door_call, so the fd:N of one case would otherwise still be
    // COM1's default in the next.
    set_wire_default(0, "/dev/ttyS0");
    unsetenv("ZTDOOR_COM1");
  }
  TestDir dir;
};

TEST_F(Door32Sys, TelnetCallFillsTheCallAndWiresCom1ToTheSocket) {
  // The name is in lower case on purpose: the reader asks for DOOR32.SYS and must find it all the
  // same.
  dir.write("door32.sys", door32({"2", "7", "38400", "Some Board 1.0", "12", "JOHN Q PUBLIC",
                                  "Johnny", "50", "45", "1", "3"}));
  ASSERT_EQ(read_door32_sys(), 0);
  const DoorCall& c = door_call;
  EXPECT_EQ(c.ComPort, 1);
  EXPECT_FALSE(c.LocalMode);
  EXPECT_EQ(c.BaudRate, 38400);
  EXPECT_EQ(c.PortRate, 38400);
  EXPECT_EQ(c.UserName, "JOHN Q PUBLIC");
  EXPECT_EQ(c.FirstName, "John");
  // The name is split at the first space and the rest is capitalised as one word, so "Q PUBLIC"
  // becomes "Q public".
  EXPECT_EQ(c.LastName, "Q public");
  EXPECT_EQ(c.SecurityLevel, 50);
  EXPECT_EQ(c.MinutesAtStart, 45);
  EXPECT_TRUE(c.Ansi);
  EXPECT_EQ(c.NodeNumber, 3);
  // From here to the phone number the values are not in the file; set_fields_not_given supplies
  // them.
  EXPECT_EQ(c.ScreenLines, 23);
  EXPECT_EQ(c.Password, "  ????  ");
  EXPECT_EQ(c.ExpirationDate, "?\?/?\?/?\?");
  EXPECT_EQ(c.HomePhone, "Not Available");
  // Type 2 takes the handle as it stands, without asking whether 7 is an open socket.
  EXPECT_EQ(wire_setting_text(0), "fd:7");
}

TEST_F(Door32Sys, TypesEmulationsAndTheSysopAsCaller) {
  struct Case {
    const char* type;
    const char* emulation;
    const char* com1;  // ZTDOOR_COM1, or nullptr
    int port;
    bool ansi;
    const char* wire;
  } cases[] = {
      {"0", "0", nullptr, 0, false, "/dev/ttyS0"},            // local: nothing wired
      {"1", "2", nullptr, 1, true, "/dev/ttyS0"},             // serial: COM1 as set
      {"2", "4", "fd:9,raw,utf8", 1, true, "fd:9,raw,utf8"},  // the sysop's setting wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SetUp();
    // Must follow SetUp, which clears the variable.
    if (c.com1 != nullptr) setenv("ZTDOOR_COM1", c.com1, 1);
    dir.write("DOOR32.SYS",
              door32({c.type, "5", "0", "", "1", "SYSOP", "", "100", "60", c.emulation, "1"}));
    ASSERT_EQ(read_door32_sys(), 0);
    EXPECT_EQ(door_call.ComPort, c.port);
    EXPECT_EQ(door_call.LocalMode, c.port == 0);
    EXPECT_EQ(door_call.Ansi, c.ansi);
    EXPECT_EQ(door_call.UserName, "SYSOP");
    EXPECT_EQ(door_call.FirstName, "Sysop");
    EXPECT_EQ(wire_setting_text(0), c.wire);
    TearDown();
  }
}

TEST_F(Door32Sys, CommTypeZeroWithTheCallersSocketAndWwivsSeconds) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  const std::string socket = std::to_string(pair[0]);
  struct Case {
    const char* what;
    std::string handle;
    const char* board;
    const char* com1;  // ZTDOOR_COM1, or nullptr
    const char* line9;
    int port;
    int minutes;
    // A nullptr means that the case's own socket is expected, as fd: and the handle.
    const char* wire;
  } cases[] = {
      // As WWIV writes it on Linux: type 0, the caller's socket, seconds.
      {"wwiv", socket, "WWIV 5.9.0", nullptr, "2880", 1, 48, nullptr},
      {"wwiv, no socket", "0", "WWIV 5.9.0", nullptr, "2880", 0, 48, "/dev/ttyS0"},
      {"wwiv, a day", "0", "WWIV 5.9.0", nullptr, "86400", 0, 1440, "/dev/ttyS0"},
      {"not quite wwiv", "0", "My WWIV board", nullptr, "2880", 0, 2880, "/dev/ttyS0"},
      {"other board", socket, "Some Board 1.0", nullptr, "45", 1, 45, nullptr},
      // The sysop's wire makes the call remote whatever line 1 says.
      {"wired", "0", "Some Board 1.0", "fd:9", "45", 1, 45, "fd:9"},
      {"wired over a socket", socket, "WWIV 5.9.0", "tcp:127.0.0.1:2323", "600", 1, 10,
       "tcp:127.0.0.1:2323"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.com1 != nullptr) setenv("ZTDOOR_COM1", c.com1, 1);
    dir.write("DOOR32.SYS", door32({"0", c.handle, "38400", c.board, "2", "Jane Caller",
                                    "JANE CALLER", "50", c.line9, "1", "1"}));
    ASSERT_EQ(read_door32_sys(), 0);
    EXPECT_EQ(door_call.ComPort, c.port);
    EXPECT_EQ(door_call.LocalMode, c.port == 0);
    EXPECT_EQ(door_call.MinutesAtStart, c.minutes);
    EXPECT_EQ(wire_setting_text(0), c.wire != nullptr ? c.wire : "fd:" + c.handle);
    TearDown();
  }
  close(pair[0]);
  close(pair[1]);
}

TEST_F(Door32Sys, SynchronetsRelayedSocketIsSpokenRaw) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  const std::string socket = std::to_string(pair[0]);
  // Only the beginning of this line matters to the reader; the version after it is free to change.
  const std::string synchronet = "Synchronet BBS for Linux  Version 3.22a";
  struct Case {
    const char* what;
    const char* type;
    std::string handle;
    std::string board;
    const char* com1;  // ZTDOOR_COM1, or nullptr
    int port;
    // The whole setting expected, with ",raw" only where the board's line begins "Synchronet" and
    // ZTDOOR_COM1 is not set.
    std::string wire;
  } cases[] = {
      // A native door without Intercept I/O: the board's end of its relay.
      {"synchronet's socket", "2", socket, synchronet, nullptr, 1, "fd:" + socket + ",raw"},
      {"the board's name further on", "2", socket, "My Synchronet board", nullptr, 1,
       "fd:" + socket},
      {"another board", "2", socket, "Some Board 1.0", nullptr, 1, "fd:" + socket},
      // The sysop's setting decides, telnet included.
      {"wired telnet", "2", socket, synchronet, "fd:9,telnet", 1, "fd:9,telnet"},
      {"wired fd", "2", socket, synchronet, "fd:9", 1, "fd:9"},
      // Intercept I/O: type 0, handle -1, the caller on the door's stdio.
      {"intercepted", "0", "-1", synchronet, "stdio", 1, "stdio"},
      {"intercepted, no setting", "0", "-1", synchronet, nullptr, 0, "/dev/ttyS0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.com1 != nullptr) setenv("ZTDOOR_COM1", c.com1, 1);
    // As the board writes it: LF-ended, minutes (not seconds) on line 9.
    std::string text;
    // Built by hand because door32() would end the lines with CR LF; the reader has to take both
    // endings.
    for (const std::string& line :
         std::vector<std::string>{c.type, c.handle, "38400", c.board, "2", "Jane Caller",
                                  "Jane Caller", "50", "239", "1", "1"}) {
      text += line + "\n";
    }
    dir.write("DOOR32.SYS", text);
    ASSERT_EQ(read_door32_sys(), 0);
    EXPECT_EQ(door_call.ComPort, c.port);
    EXPECT_EQ(door_call.LocalMode, c.port == 0);
    EXPECT_EQ(door_call.MinutesAtStart, 239);
    EXPECT_EQ(door_call.UserName, "Jane Caller");
    EXPECT_EQ(wire_setting_text(0), c.wire);
    TearDown();
  }
  close(pair[0]);
  close(pair[1]);
}

TEST_F(Door32Sys, MissingShortAndOverflowing) {
  // No file has been written yet, so the reader returns 1 and leaves the caller's name empty.
  EXPECT_EQ(read_door32_sys(), 1);
  EXPECT_EQ(door_call.UserName, "");
  // Gives the number of the run error the read raised, or 0 if it raised none. The read's own
  // return value is dropped.
  auto error_of = [] {
    try {
      read_door32_sys();
    } catch (const RunError& e) {
      return e.number();
    }
    return 0;
  };
  // Only ten lines: the read of the eleventh, the node number, runs past the end.
  dir.write("DOOR32.SYS", door32({"2", "5", "0", "", "1", "A B", "", "1", "1", "1"}));
  EXPECT_EQ(error_of(), kErrInputPastEnd);
  // 99999 minutes do not fit the 16-bit field, whose largest value is 32767.
  dir.write("DOOR32.SYS", door32({"2", "5", "0", "", "1", "A B", "", "1", "99999", "1", "1"}));
  EXPECT_EQ(error_of(), kErrOverflow);
  // WWIV's seconds are divided first; the minutes must still fit.
  dir.write("DOOR32.SYS", door32({"0", "0", "0", "WWIV", "1", "A B", "", "1", "99999", "1", "1"}));
  EXPECT_EQ(error_of(), 0);
  // 99999 / 60 is 1666.65, and the fraction is dropped.
  EXPECT_EQ(door_call.MinutesAtStart, 1666);
  // 1966140 / 60 is 32769, two more than 16 bits can hold.
  dir.write("DOOR32.SYS",
            door32({"0", "0", "0", "WWIV", "1", "A B", "", "1", "1966140", "1", "1"}));
  EXPECT_EQ(error_of(), kErrOverflow);
}

}  // namespace
