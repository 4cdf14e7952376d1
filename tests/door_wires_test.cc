// The door on the wires a board really gives it: a telnet caller on a tcp:
// listener and a caller on a pty, the bytes checked as the caller gets them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/testing/line_pair.h"
#include "tests/answer_prompt.h"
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

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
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
  for (const std::string& option :
       {kIac + "\xfb\x01", kIac + "\xfb\x03", kIac + "\xfb" + '\0', kIac + "\xfd" + '\0'}) {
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

TEST(DoorWires, Utf8CallerSeesBlocksAndBoxesAndTypesBack) {
  // The welcome panel's box top, a bar of upper halves, and its title row.
  const std::string bar = kEsc + "[0;1;33m";
  const std::string title = kEsc + "[0;1;37;44m Trivia Quiz & Poll Door  ";
  struct Case {
    bool utf8;
    std::string box_top, upper_halves;
  } cases[] = {
      {false, "\xC9" + std::string(26, '\xCD') + kEsc + "[0;1;34m\xBB",
       bar + std::string(60, '\xDF')},
      {true, "\u2554" + repeated("\u2550", 26) + kEsc + "[0;1;34m\u2557",
       bar + repeated("\u2580", 60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8 ? "utf8" : "CP437");
    DoorDir dir;
    dir.write_config("PCB", "Test Board");
    write_door_sys(dir, DoorSys{});
    Selection quiz;
    quiz.questions = 1;
    write_menu(dir, {quiz});
    DoorRun::Options options;
    options.env["ZTDOOR_COM1"] = c.utf8 ? "fd:3,raw,utf8" : "fd:3,raw";
    DoorRun door(dir, options);
    const std::string welcome = door.expect("To Continue");
    EXPECT_NE(welcome.find(c.box_top), std::string::npos) << welcome;
    EXPECT_NE(welcome.find(c.upper_halves), std::string::npos) << welcome;
    EXPECT_NE(welcome.find(title), std::string::npos) << welcome;
    if (!c.utf8) continue;
    QuizCaller caller(door, dir);
    caller.send(" ");
    // A line prompt takes printable ASCII only: the e-acute goes, the 1 stays.
    caller.reply("] = Help : ", "] = Help :", "\u00e91\r");
    EXPECT_EQ(door.expect_input("] = Quit : ").rfind(kEsc + "[0;1;37m1\r\n", 0), 0u);
    caller.send("T\r");
    // An answer takes any key: the e-acute arrives as its CP437 byte and is
    // echoed back drawn, then refused; a euro sign has no CP437 form.
    caller.answer(1, "\u00e9");
    caller.answer(1, "\u20acA", 2);
    door.expect("That's Right!!!");
    const std::string& line = door.received();
    EXPECT_NE(line.find("] : " + kEsc + "[0;1;37m\u00e9\r\n"), std::string::npos) << line;
    EXPECT_NE(line.find("] : " + kEsc + "[0;1;37mA\r\n"), std::string::npos) << line;
    door.expect_input("] = Quit : ");
    door.send("\r");
    door.expect_input("] = Help : ");
    door.send("Q\r");
    EXPECT_EQ(door.wait_exit(), 0);
    EXPECT_EQ(dir.read_file("TESTQ.RES"), response_bytes(1, "A", 1, 0));
  }
}

}  // namespace
