// A board that writes DOOR32.SYS: the caller on the socket the file names, a
// local call, and the files a board gets wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/answer_prompt.h"
#include "tests/door_harness.h"

namespace {

// Starts the door with different DOOR32.SYS files and checks which line it opens, what the caller
// receives and what the sysop's screen shows. The tests that need the file's own handle clear
// ZTDOOR_COM1 through caller_setting, so the door can learn of descriptor 3 from the file alone.
// Calls with a caller are followed through the socket; the local call has none and is followed
// through the screen dump. A file the door cannot use still ends in exit code 0, so the message on
// the screen is what tells the cases apart.
const std::string kEsc = "\x1b";
// Telnet's IAC (255), WILL (251) and ECHO (1): the door offers to do the echoing itself.
const std::string kWillEcho = "\xff\xfb\x01";

// Comm type, handle, rate, board, record, real name, handle, security,
// minutes, emulation, node.
std::vector<std::string> door32(const std::string& type, const std::string& handle,
                                const std::string& emulation) {
  // The real name and the handle differ on purpose, so a check can tell which of them the door
  // took; it files the caller under the real name.
  return {type,     handle, "115200", "Some Board 1.0", "7", "JOHN Q PUBLIC",
          "Johnny", "50",   "45",     emulation,        "2"};
}

// At the selection's own menu: takes its one question, answers it right,
// and leaves the door from the main menu.
void take_the_quiz_and_quit(QuizCaller& caller, DoorRun& door) {
  caller.reply("] = Quit : ", "] = Quit :", "T\r");
  caller.answer(1, "A");
  door.expect("That's Right!!!");
  caller.reply("] = Quit : ", "] = Quit :", "\r");
  caller.reply("] = Help : ", "] = Help :", "Q\r");
  door.expect("Returning You To Test Board.");
}

TEST(Door32Call, CallerOnTheNamedSocketTakesAQuiz) {
  // The door's end of the socket pair is descriptor 3; nothing else names it.
  for (const char* emulation : {"1", "0"}) {
    SCOPED_TRACE(std::string("emulation ") + emulation);
    const bool ansi = std::string(emulation) == "1";
    DoorDir dir;
    dir.write_config("DOOR32");
    dir.write_lines("DOOR32.SYS", door32("2", "3", emulation));
    Selection quiz;
    quiz.questions = 1;
    write_menu(dir, {quiz});
    DoorRun::Options options;
    options.caller_setting = false;
    DoorRun door(dir, options);
    QuizCaller caller(door, dir);
    const std::string welcome = door.expect("To Continue");
    // A telnet socket: the door negotiates character mode first.
    EXPECT_EQ(welcome.find(kWillEcho), 0u);
    EXPECT_NE(welcome.find(ansi ? " Trivia Quiz & Poll Door " : "Welcome To Z-T Door"),
              std::string::npos);
    caller.send(" ");
    caller.reply("] = Help : ", "] = Help :", "1\r");
    take_the_quiz_and_quit(caller, door);
    EXPECT_EQ(door.wait_exit(), 0);
    EXPECT_EQ(door.received().find(kEsc + "[0;") == std::string::npos, !ansi) << door.received();
    EXPECT_EQ(dir.read_file("TESTQ.RES"), response_bytes(1, "A", 1, 0));
    EXPECT_EQ(dir.read_file("ZTUSERS.DAT").substr(0, 25), "JOHN Q PUBLIC" + std::string(12, ' '));
    // The sysop's status line: node, caller, security, time.
    EXPECT_NE(door.screen_text().find("JOHN Q PUBLIC"), std::string::npos) << door.screen_text();
  }
}

// A drop file as the boards on Linux write it, each line ended by LF alone.
void write_lf_lines(const DoorDir& dir, const std::string& name,
                    const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  dir.write_file(name, text);
}

// As WWIV 5 writes it on Linux, LF-ended: comm type 0 though line 2 is the
// caller's socket, and seconds on line 9.
void write_wwiv_door32(const DoorDir& dir, const std::string& handle) {
  const std::vector<std::string> lines = {
      "0",           handle, "38400", "WWIV 5.9.0", "2", "Jane Caller",
      "JANE CALLER", "50",   "2880",  "1",          "1"};
  write_lf_lines(dir, "door32.sys", lines);
}

// The caller hangs up at the menu: the door sees the carrier go at once,
// not at a time-out, and ends as a board expects.
void expect_lost_carrier_at_once(DoorRun& door) {
  door.hang_up();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_NE(door.screen_text().find("Lost Carrier!"), std::string::npos) << door.screen_text();
}

TEST(Door32Call, WwivsFileIsATelnetCallOnItsSocketUntilTheCallerHangsUp) {
  struct Case {
    const char* what;
    const char* handle;
    bool wired;  // ZTDOOR_COM1=fd:3,telnet
  } cases[] = {
      {"the socket on line 2", "3", false},
      {"the sysop's wire, line 2 no socket", "0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DoorDir dir;
    dir.write_config("DOOR32");
    write_wwiv_door32(dir, c.handle);
    write_menu(dir, {Selection{}});
    DoorRun::Options options;
    options.caller_setting = c.wired;
    options.telnet = true;
    DoorRun door(dir, options);
    EXPECT_EQ(door.expect("To Continue").find(kWillEcho), 0u);
    door.send(" ");
    // 2880 seconds are 48 minutes.
    const std::string menu = door.expect_input("] = Help : ");
    EXPECT_NE(menu.find("48 mins"), std::string::npos) << menu;
    EXPECT_NE(door.screen_text().find(" 1 (38400) Jane Caller"), std::string::npos)
        << door.screen_text();
    expect_lost_carrier_at_once(door);
  }
}

// As Synchronet writes it for a native door without Intercept I/O, LF-ended:
// comm type 2 and the board's end of the loopback pair it relays the caller
// through, minutes on line 9.
void write_synchronet_door32(const DoorDir& dir) {
  const std::string board = "Synchronet BBS for Linux  Version 3.22a";
  const std::vector<std::string> lines = {"2",           "3",  "38400", board, "2", "Jane Caller",
                                          "Jane Caller", "50", "239",   "1",   "1"};
  write_lf_lines(dir, "DOOR32.SYS", lines);
}

TEST(Door32Call, SynchronetsRelayIsSpokenRawUnlessTheSysopWiresTelnet) {
  struct Case {
    const char* what;
    bool wired;  // ZTDOOR_COM1=fd:3,telnet
  } cases[] = {
      {"the board's relay", false},
      {"the sysop's telnet", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DoorDir dir;
    dir.write_config("DOOR32");
    write_synchronet_door32(dir);
    Selection quiz;
    quiz.questions = 1;
    write_menu(dir, {quiz});
    DoorRun::Options options;
    options.caller_setting = c.wired;
    options.telnet = true;
    DoorRun door(dir, options);
    QuizCaller caller(door, dir);
    const std::string welcome = door.expect("To Continue");
    if (c.wired) {
      EXPECT_EQ(welcome.find(kWillEcho), 0u);
      door.hang_up();
      EXPECT_EQ(door.wait_exit(), 0);
      continue;
    }
    // The board does the telnet: the caller's screen starts with the door's
    // own first screen, and no telnet command ever reaches it.
    EXPECT_EQ(welcome.rfind(kEsc + "[", 0), 0u) << welcome;
    caller.send(" ");
    const std::string menu = door.expect_input("] = Help : ");
    EXPECT_NE(menu.find("239 mins"), std::string::npos) << menu;
    caller.send("1\r");
    take_the_quiz_and_quit(caller, door);
    EXPECT_EQ(door.wait_exit(), 0);
    EXPECT_EQ(door.received().find('\xff'), std::string::npos) << door.received();
    EXPECT_EQ(dir.read_file("TESTQ.RES"), response_bytes(1, "A", 1, 0));
    EXPECT_EQ(dir.read_file("ZTUSERS.DAT"), "Jane Caller" + std::string(14, ' '));
  }
}

TEST(Door32Call, SynchronetsCallerHangsUpTheRelay) {
  // The board closes its end of the pair when the caller hangs up.
  DoorDir dir;
  dir.write_config("DOOR32");
  write_synchronet_door32(dir);
  write_menu(dir, {Selection{}});
  DoorRun::Options options;
  options.caller_setting = false;
  DoorRun door(dir, options);
  door.expect("To Continue");
  door.send(" ");
  door.expect_input("] = Help : ");
  expect_lost_carrier_at_once(door);
  EXPECT_EQ(door.received().find('\xff'), std::string::npos) << door.received();
}

TEST(Door32Call, LocalCallOpensNoLine) {
  DoorDir dir;
  dir.write_config("DOOR32");
  dir.write_lines("DOOR32.SYS", door32("0", "0", "1"));
  write_menu(dir, {Selection{}});
  DoorRun::Options options;
  options.caller = false;
  // The space is in the key file before the door starts and answers the opening pause that a
  // remote caller answers with send.
  options.local_keys = " ";
  DoorRun door(dir, options);
  // With no caller there is nothing for expect to read, so the dump is polled, 500 times at 10 ms,
  // about five seconds at most. Running out is not a failure here; the check after the loop
  // reports it.
  for (int tries = 0; tries < 500 && door.screen_text().find("] = Help :") == std::string::npos;
       ++tries) {
    usleep(10000);
  }
  EXPECT_NE(door.screen_text().find("(Local) JOHN Q PUBLIC"), std::string::npos)
      << door.screen_text();
  door.press_keys("Q\n");
  EXPECT_EQ(door.wait_exit(), 0);
}

TEST(Door32Call, FilesABoardGetsWrongEndLikeTheOtherDropFiles) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // empty: no file
    std::string message;
  };
  std::vector<std::string> short_file = door32("2", "3", "1");
  // Ten lines of the eleven: the node number is missing, while the handle is still a good one.
  short_file.resize(10);
  const Case cases[] = {
      {"missing", {}, "Could Not Read DOOR32.SYS"},
      {"short", short_file,
       "The door is attempting to read past the end of a file.  Check configuration."},
      {"garbage handle", door32("2", "socket", "1"), "Could Not Initialize Communications Port!"},
      {"handle of no socket", door32("2", "77", "1"), "Could Not Initialize Communications Port!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DoorDir dir;
    dir.write_config("DOOR32");
    if (!c.lines.empty()) dir.write_lines("DOOR32.SYS", c.lines);
    DoorRun::Options options;
    options.caller_setting = false;
    DoorRun door(dir, options);
    EXPECT_EQ(door.wait_exit(), 0);
    EXPECT_NE(door.screen_text().find(c.message), std::string::npos) << door.screen_text();
    // wait_exit has read the line to its end, so an empty string means the caller was sent nothing
    // at all.
    EXPECT_EQ(door.received(), "");
  }
}

}  // namespace
