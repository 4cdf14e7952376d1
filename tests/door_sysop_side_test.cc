// The sysop's side of a call, end to end: the status line on the local
// screen, the sysop's keys, chat, the shell, and the news file shown with
// paging on the way out.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/door_harness.h"

namespace {

const std::string kEsc = "\x1b";
const std::string kMorePrompt = kEsc + "[1;32;40mMore? " + kEsc + "[33m[" + kEsc + "[31mY" + kEsc +
                                "[33m]es, [" + kEsc + "[31mN" + kEsc + "[33m]o, [" + kEsc +
                                "[31mC" + kEsc + "[33m]ontinuous, [" + kEsc + "[31mR" + kEsc +
                                "[33m]e-read :" + kEsc + "[0m ";
const std::string kMoreGone = kEsc + "[45D" + kEsc + "[K" + kEsc + "[0;37m";

std::string lines(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) text += "Line " + std::to_string(i) + "\r\n";
  return text;
}

std::string without(std::string text, const std::string& what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
    text.erase(at, what.size());
  }
  return text;
}

// The local screen is written out when the door waits; this waits (a few
// seconds at most) until it shows what the test looks for.
bool screen_until(const std::function<bool()>& shows) {
  for (int i = 0; i < 500; ++i) {
    if (shows()) return true;
    poll(nullptr, 0, 10);
  }
  return false;
}

bool row_starts(const DoorRun& door, int row, const std::string& text) {
  return screen_until([&] { return door.screen_line(row).rfind(text, 0) == 0; });
}

// A remote call at the main prompt.
struct Call {
  explicit Call(DoorSys sys = DoorSys{}, DoorRun::Options options = DoorRun::Options{},
                const std::string& bbs_type = "PCB")
      : sys_(sys) {
    dir.write_config(bbs_type);
    write_door_sys(dir, sys_);
    write_menu(dir, {Selection{}});
    door = std::make_unique<DoorRun>(dir, options);
  }
  std::string to_prompt() {
    door->expect("To Continue");
    door->send(" ");
    return door->expect_input("] = Help : ");
  }
  DoorSys sys_;
  DoorDir dir;
  std::unique_ptr<DoorRun> door;
};

TEST(DoorSysopSide, StatusLineShowsTheCallerAndNeverReachesThem) {
  struct Case {
    std::string com;
    int node;
    int baud;
    std::string user;
    std::string line24;
  };
  const std::string name31 = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE";
  const Case cases[] = {
      {"COM1:", 3, 2400, "JOHN SMITH", " 3 ( 2400) JOHN SMITH" + std::string(22, ' ')},
      {"COM1:", 123, 14400, "JOHN SMITH", "23 (14400) JOHN SMITH" + std::string(22, ' ')},
      {"COM1:", 3, 2400, name31, " 3 ( 2400) " + name31.substr(0, 30) + "  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line24);
    DoorSys sys;
    sys.com = c.com;
    sys.node = c.node;
    sys.baud = c.baud;
    sys.user = c.user;
    Call call(sys);
    call.to_prompt();
    DoorRun& door = *call.door;
    EXPECT_TRUE(row_starts(door, 24, c.line24 + "   ZTDoor     Time: 12:00  In: 12:00"))
        << door.screen_text();
    EXPECT_TRUE(row_starts(door, 25,
                           " Last On: 01/04/93  Calls:  12    Security: 50    "
                           "    PgDn=More Stats  End=Keys"))
        << door.screen_text();
    EXPECT_EQ(door.screen_attribute(24, 1), 0x4F);
    EXPECT_EQ(door.screen_attribute(24, 44), 0x4E);
    EXPECT_EQ(door.screen_attribute(24, 56), 0x4F);
    EXPECT_EQ(door.screen_attribute(25, 80), 0x4F);
    door.send("Q\r");
    EXPECT_EQ(door.wait_exit(), 0);
    EXPECT_EQ(door.received().find("ZTDoor   "), std::string::npos);
    EXPECT_EQ(door.received().find("PgDn=More"), std::string::npos);
  }
}

TEST(DoorSysopSide, LocalCallAndCallCounts) {
  DoorDir dir;
  dir.write_config("PCB");
  DoorSys sys;
  sys.com = "COM0:";
  sys.node = 0;
  std::vector<std::string> drop = door_sys_lines(sys);
  for (const char* times_on : {"0", "57"}) {
    drop[15] = times_on;  // line 16: the caller's calls
    dir.write_lines("DOOR.SYS", drop);
    write_menu(dir, {Selection{}});
    DoorRun::Options options;
    options.caller = false;
    options.local_keys = " ";
    DoorRun door(dir, options);
    std::string calls = std::string(times_on) == "0" ? "?    " : " 57  ";
    EXPECT_TRUE(row_starts(door, 24, " 0 (Local) JOHN SMITH")) << door.screen_text();
    EXPECT_TRUE(row_starts(door, 25, " Last On: 01/04/93  Calls: " + calls + "  Security: 50"))
        << door.screen_text();
    door.press_keys("Q\n");
    EXPECT_EQ(door.wait_exit(), 0);
  }
}

// A board ends a local call the way it ends a remote one, and gets the same
// clean ending: the text on the sysop's screen and exit code 0.
TEST(DoorSysopSide, ABoardsSignalEndsALocalCallCleanly) {
  for (int signo : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signo);
    DoorDir dir;
    dir.write_config("PCB");
    DoorSys sys;
    sys.com = "COM0:";
    write_door_sys(dir, sys);
    write_menu(dir, {Selection{}});
    DoorRun::Options options;
    options.caller = false;
    options.local_keys = " ";
    DoorRun door(dir, options);
    ASSERT_TRUE(screen_until([&] {
      return door.screen_text().find("] = Help :") != std::string::npos;
    })) << door.screen_text();
    door.send_signal(signo);
    EXPECT_EQ(door.wait_exit(), 0);
    EXPECT_NE(door.screen_text().find("Lost Carrier!"), std::string::npos) << door.screen_text();
  }
}

TEST(DoorSysopSide, PageKeysSwitchTheStatusLineAndOnlyPageZeroHasAClock) {
  Call call;
  call.to_prompt();
  DoorRun& door = *call.door;
  const std::string clock_at = "  Time: ";
  ASSERT_TRUE(row_starts(door, 24, " 1 ( 2400) JOHN SMITH"));

  door.set_clock("1993-01-05 12:01:30");
  EXPECT_TRUE(screen_until([&] {
    return door.screen_line(24).find(clock_at + "12:01  In: 12:00") != std::string::npos;
  })) << door.screen_text();

  door.press_keys("{End}");
  door.expect(kEsc + "[0;1;37m");  // the prompt takes up its colour again
  EXPECT_TRUE(row_starts(door, 24, "            [F5] = Dos Shell        [F8] = Twit"));
  EXPECT_EQ(door.screen_attribute(24, 1), 0x71);
  door.set_clock("1993-01-05 12:05:00");
  door.press_keys("{PgDn}");
  door.expect(kEsc + "[0;1;37m");
  EXPECT_TRUE(row_starts(door, 24, " Springfield" + std::string(18, ' ') + "  Phone : 555-0100"));
  EXPECT_TRUE(row_starts(door, 25, " Pwrd : ******           Subscription : 12/31/99"));
  // Moving the clock on page 4 writes no time into it.
  door.set_clock("1993-01-05 12:07:00");
  door.send("X");  // a caller key makes the door read keys once more
  door.expect("X");
  EXPECT_TRUE(row_starts(door, 24,
                         " Springfield" + std::string(18, ' ') +
                             "  Phone : 555-0100 "
                             "Phone : 555-0199"));

  door.press_keys("{Home}");
  EXPECT_TRUE(screen_until([&] {
    return door.screen_line(24).find(clock_at + "12:07  In: 12:00") != std::string::npos;
  })) << door.screen_text();
  door.send("\bQ\r");
  EXPECT_EQ(door.wait_exit(), 0);
}

TEST(DoorSysopSide, CallerEscapeSequencesReachNoSysopKey) {
  DoorRun::Options options;
  options.env["ZT_SHELL"] = "/bin/sh";
  Call call(DoorSys{}, options);
  call.to_prompt();
  DoorRun& door = *call.door;
  // What terminals send for F5, F8, F10, Home, End and PgDn.
  door.send("\x1b[15~\x1b[19~\x1b[21~\x1b[H\x1b[F\x1b[6~\x1bOP\x1b[1~\x1b[4~\r");
  std::string after = door.expect_input("] = Help : ");
  EXPECT_EQ(after.find("Has Exited To Dos"), std::string::npos) << after;
  EXPECT_EQ(after.find("Returning You To The BBS"), std::string::npos) << after;
  EXPECT_EQ(after.find("Hi, This is"), std::string::npos) << after;
  EXPECT_TRUE(row_starts(door, 24, " 1 ( 2400) JOHN SMITH"));
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
}

TEST(DoorSysopSide, F8SendsTheCallerBack) {
  Call call;
  call.to_prompt();
  DoorRun& door = *call.door;
  door.press_keys("{F8}");
  door.expect(kEsc + "[0;1;31m\r\n\r\nReturning You To The BBS\r\n\x07");
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_NE(door.rest().find("Returning You To Test Board."), std::string::npos);
}

TEST(DoorSysopSide, ChatBothWaysWithTheMinutesGivenBack) {
  DoorSys sys;
  sys.minutes = 2;  // less than the chat takes
  Call call(sys);
  std::string prompt = call.to_prompt();
  DoorRun& door = *call.door;
  ASSERT_NE(prompt.find("2 mins"), std::string::npos) << prompt;

  door.press_keys("{F10}");
  door.expect(kEsc + "[0;1;36m\r\n\r\nHi, This is SYSOP NAME\r\n\r\n\x07");
  // Backspace at the start of the line does nothing; lower case stays.
  door.send("\bab\b\b\bc\r");
  std::string echo = door.expect("c\r\n");
  EXPECT_EQ(without(echo, kEsc + "[0;1;37m"), "ab\b \b\b \bc\r\n");
  door.press_keys("Hi");
  EXPECT_EQ(without(door.expect("Hi"), kEsc + "[0;1;32m"), "Hi");

  door.set_clock("1993-01-05 12:03:00");  // three minutes of chat
  door.press_keys("\n");
  door.expect("\r\n");
  door.send("\x1b");  // the caller ends it
  std::string back = door.expect_input("] = Help : ");
  EXPECT_EQ(back.find("Your Time Has Expired"), std::string::npos) << back;
  EXPECT_NE(back.find(kEsc + "[0;1;31m2 mins"), std::string::npos) << back;
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
}

// A caller who hangs up while the sysop chats ends the call at once: the node
// is not held until the sysop next types.
TEST(DoorSysopSide, HangUpDuringAChatEndsTheCall) {
  Call call;
  call.to_prompt();
  DoorRun& door = *call.door;
  door.press_keys("{F10}");
  door.expect("Hi, This is SYSOP NAME\r\n\r\n\x07");
  door.hang_up();
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_NE(door.screen_text().find("Lost Carrier!"), std::string::npos) << door.screen_text();
}

TEST(DoorSysopSide, ShellLeavesTheCallerTimeAndTheDoorDirectoryAsTheyWere) {
  DoorDir dir;
  dir.write_config("PCB");
  write_door_sys(dir, DoorSys{});
  write_menu(dir, {Selection{}});
  std::filesystem::create_directory(dir.file_path("elsewhere"));
  // The sysop's shell: notes where it started, goes elsewhere, spends four
  // minutes of the door clock.
  dir.write_file("shell.sh",
                 "#!/bin/sh\npwd > started-in\ncd elsewhere\n"
                 "echo '1993-01-05 12:04:00' > \"$ZT_CLOCK.new\" && mv \"$ZT_CLOCK.new\" "
                 "\"$ZT_CLOCK\"\n");
  chmod(dir.file_path("shell.sh").c_str(), 0700);
  DoorRun::Options options;
  options.env["ZT_SHELL"] = dir.file_path("shell.sh");
  DoorRun door(dir, options);
  door.expect("To Continue");
  door.send(" ");
  std::string before = door.expect_input("] = Help : ");
  ASSERT_NE(before.find("60 mins"), std::string::npos);

  door.press_keys("{F5}");
  door.expect("\r\n\r\nSYSOP NAME Has Exited To Dos, Please Wait ...\r\n\x07");
  door.expect("\r\nI'm Back!\r\n\x07");
  std::string menu = door.expect_input("] = Help : ");
  EXPECT_NE(menu.find(kEsc + "[0;1;31m60 mins"), std::string::npos) << menu;
  EXPECT_EQ(dir.read_file("started-in"), std::filesystem::canonical(dir.path()).string() + "\n");
  EXPECT_TRUE(row_starts(door, 24, " 1 ( 2400) JOHN SMITH"));
  // The door still finds its own files.
  door.send("1\r");
  door.expect("A tag line");
  door.expect_input("] = Quit : ");
  door.send("\r");
  door.expect_input("] = Help : ");
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
}

TEST(DoorSysopSide, WithoutZtShellF5DoesNothing) {
  Call call;
  call.to_prompt();
  DoorRun& door = *call.door;
  door.press_keys("{F5}");
  door.send("\r");
  std::string after = door.expect_input("] = Help : ");
  EXPECT_EQ(after.find("Has Exited To Dos"), std::string::npos) << after;
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
}

// The news file on the way out of a GAP board: GenDir\ENEWS.
class NewsFile : public ::testing::Test {
 protected:
  struct Answer {
    std::string prompt;
    std::string reply;
  };
  // Runs a call that says goodbye and returns what the caller got after
  // "Time Online"; each prompt, as it comes, gets its reply. A negative
  // screen_lines writes no news file.
  std::string goodbye(const std::string& news, int screen_lines,
                      const std::vector<Answer>& answers = {},
                      const std::string& typed_with_goodbye = "") {
    DoorDir dir;
    dir.write_config("GAP");
    DoorSys sys;
    sys.screen_lines = screen_lines;
    std::vector<std::string> drop = door_sys_lines(sys);
    drop[33] = "GEN";  // line 34: the BBS's general-files directory
    dir.write_lines("DOOR.SYS", drop);
    write_menu(dir, {Selection{}});
    std::filesystem::create_directory(dir.file_path("GEN"));
    if (screen_lines >= 0) dir.write_file("GEN/ENEWS", news);
    DoorRun door(dir);
    door.expect("To Continue");
    door.send(" ");
    door.expect_input("] = Help : ");
    door.send("G\r" + typed_with_goodbye);
    door.expect(" Mins.\r\n");
    for (const Answer& answer : answers) {
      door.expect(answer.prompt);
      door.send(answer.reply);
    }
    EXPECT_EQ(door.wait_exit(), 62);
    screen_ = door.screen_text();
    status_attr_ = door.screen_attribute(24, 1);
    return door.received().substr(door.received().find(" Mins.\r\n") + 8);
  }
  std::string screen_;
  int status_attr_ = 0;
};

const std::string kStart = "\r\n" + kEsc + "[0;37m";

TEST_F(NewsFile, SentAsItIsWithoutPausesWhenScreenLinesIs0) {
  std::string exact(1016, 'x');
  exact += "\r\nlast\r\n";
  ASSERT_EQ(exact.size(), 1024u);
  std::string one_more = exact + "Z";
  for (const std::string& news : {lines(1, 60), exact, one_more, std::string("ab\r\nc")}) {
    EXPECT_EQ(goodbye(news, 0), kStart + news + "\r\n");
  }
  EXPECT_EQ(status_attr_, 0x4F);
}

// A long file sent without pauses is output all the way: glancing at the keys
// between its lines must not make the door wait as an idle program would.
TEST_F(NewsFile, ALongFileGoesOutWithoutStalling) {
  const std::string news = lines(1, 3000);
  EXPECT_EQ(goodbye(news, 0), kStart + news + "\r\n");
}

TEST_F(NewsFile, EmptyAndMissing) {
  EXPECT_EQ(goodbye("", 0), kStart + "\r\n");
  EXPECT_EQ(goodbye("", -1), "");
}

TEST_F(NewsFile, MarkersInTheFirstByte) {
  // "{": no pause however long, and a NUL in place of the brace.
  EXPECT_EQ(goodbye("{" + lines(1, 30), 5), kStart + std::string(1, '\0') + lines(1, 30) + "\r\n");
  // "@": "Press Any Key" at each full page.
  const std::string any_key =
      kEsc + "[1;33;40mPress " + kEsc + "[31mAny Key" + kEsc + "[33m To Continue" + kEsc + "[0m ";
  const std::string gone = kEsc + "[26D" + kEsc + "[K" + kEsc + "[0;37m";
  EXPECT_EQ(goodbye("@" + lines(1, 5), 3, {{any_key, " "}}),
            kStart + std::string(1, '\0') + lines(1, 3) + any_key + gone + lines(4, 5) + "\r\n");
}

TEST_F(NewsFile, MorePromptEvery23LinesAndReRead) {
  EXPECT_EQ(goodbye(lines(1, 30), 23, {{kMorePrompt, "y"}}),
            kStart + lines(1, 23) + kMorePrompt + kMoreGone + lines(24, 30) + "\r\n");
  // "R" starts again from the first line; then "N" stops, with a new line.
  EXPECT_EQ(goodbye(lines(1, 5), 3, {{kMorePrompt, "R"}, {kMorePrompt, "n"}}),
            kStart + lines(1, 3) + kMorePrompt + kMoreGone + lines(1, 3) + kMorePrompt + kMoreGone +
                "\r\n\r\n");
}

TEST_F(NewsFile, CtrlXFromTheCallerStopsAtTheCurrentLine) {
  EXPECT_EQ(goodbye(lines(1, 200), 23, {}, "\x18"), kStart + lines(1, 1) + "\r\n\r\n");
  EXPECT_EQ(status_attr_, 0x4F);
}

TEST_F(NewsFile, ClearScreenCodeClearsOnlyTheDoorWindowLocally) {
  EXPECT_EQ(goodbye(kEsc + "[2JHello\r\n", 0), kStart + kEsc + "[2JHello\r\n\r\n");
  EXPECT_EQ(status_attr_, 0x4F);
  EXPECT_NE(screen_.find("    Hello\n"), std::string::npos) << screen_;
  EXPECT_EQ(screen_.find("Time Online"), std::string::npos) << screen_;
}

}  // namespace
