// The door on the wires a board really gives it: a telnet caller on a tcp:
// listener and a caller on a pty, the bytes checked as the caller gets them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/testing/line_pair.h"
#include "tests/door_harness.h"

namespace {

const std::string kEsc = "\x1b";
const std::string kIac = "\xff";

DoorRun::Options line_of_its_own(const std::string& wire) {
  DoorRun::Options options;
  options.caller = false;
  options.env["ZTDOOR_COM1"] = wire;
  return options;
}

// A PCB board with one quiz and a remote ANSI caller on COM1.
void write_board(const DoorDir& dir) {
  dir.write_config("PCB", "Test Board");
  write_door_sys(dir, DoorSys{});
  write_menu(dir, {Selection{}});
}

TEST(DoorWires, TelnetCallerIsNegotiatedAndSeesTheMenuInColour) {
  DoorDir dir;
  write_board(dir);
  const int port = line_testing::free_loopback_port();
  DoorRun door(dir, line_of_its_own("tcp:127.0.0.1:" + std::to_string(port)));
  const int caller = line_testing::connect_loopback(port);
  ASSERT_GE(caller, 0);
  door.attach_caller(caller);

  // Character mode first: the door echoes and suppresses go-ahead, binary both ways.
  const std::string welcome = door.expect("To Continue");
  for (const std::string& option : {kIac + "\xfb\x01", kIac + "\xfb\x03", kIac + "\xfb" + '\0',
                                    kIac + "\xfd" + '\0'}) {
    EXPECT_NE(welcome.find(option), std::string::npos);
  }
  EXPECT_NE(welcome.find(" Trivia Quiz & Poll Door "), std::string::npos);
  // The caller's telnet answers its options and a key, CR NUL as Enter's tail:
  // none of the commands reach the door as keys.
  door.send(kIac + "\xfd\x01" + kIac + "\xfd\x03" + kIac + "\xfb" + '\0' + " ");
  const std::string menu = door.expect_input("] = Help : ");
  EXPECT_NE(menu.find(kEsc + "[0;1;37;47m Test Quiz"), std::string::npos) << menu;
  door.send("q\r");
  door.send(std::string(1, '\0'));
  door.expect("Returning You To Test Board.");
  EXPECT_EQ(door.wait_exit(), 0);
}

TEST(DoorWires, PtyCallerTakesTheDoorAndItsHangUpEndsTheCall) {
  DoorDir dir;
  write_board(dir);
  line_testing::TestPty pty;
  ASSERT_TRUE(pty.ok());
  DoorRun door(dir, line_of_its_own(pty.line_path()));
  door.attach_caller(dup(pty.caller_fd()));
  door.expect("To Continue");
  pty.release_slave();
  door.send(" ");
  door.expect_input("] = Help : ");
  door.send("1\r");
  door.expect_input("] = Quit : ");
  // The caller's modem drops: both ends of the master closed.
  pty.hang_up();
  door.hang_up();
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_NE(door.screen_text().find("Lost Carrier!"), std::string::npos) << door.screen_text();
}

}  // namespace
