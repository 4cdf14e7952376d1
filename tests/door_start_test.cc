// The door from a caller's and a sysop's side: start-up failures, the
// welcome, the caller file, the menu, the selection screen and the ways out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/door_harness.h"

namespace {

const std::string kEsc = "\x1b";

std::string padded(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// Starts a door for a remote ANSI caller and takes it past the welcome.
void past_welcome(DoorRun& door) {
  door.expect("To Continue");
  door.send(" ");
}

TEST(DoorStart, FailuresBeforeTheCallShowTheirMessageLocally) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string type;  // "" writes no configuration
    bool drop_file;
    std::string message;
  };
  // clang-format off
  const Case cases[] = {
      {"no configuration name", {}, "", false, "Config File Name MUST Be On The Command Line!"},
      {"blank configuration name", {"  "}, "", false,
       "Config File Name MUST Be On The Command Line!"},
      {"missing configuration, named in upper case", {"nope.cfg"}, "", false,
       "Could Not Find Config File 'NOPE.CFG'"},
      {"lower-case type", {"ZTDOOR.CFG"}, "pcb", true,
       "Configuration error.  Please check KORVEN.CFG"},
      {"missing DOOR.SYS", {"ZTDOOR.CFG"}, "GAP", false, "Could Not Read DOOR.SYS"},
      {"missing DORINFOn.DEF", {"ZTDOOR.CFG"}, "RBBS", false, "Could Not Read DORINFOx.DEF"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DoorDir dir;
    if (!c.type.empty()) dir.write_config(c.type);
    if (c.drop_file) write_door_sys(dir, DoorSys{});
    DoorRun::Options options;
    options.args = c.args;
    DoorRun door(dir, options);
    EXPECT_EQ(door.wait_exit(), 0);
    EXPECT_NE(door.screen_text().find(c.message), std::string::npos) << door.screen_text();
    // Nothing reaches the line before the port is open.
    EXPECT_EQ(door.received(), "");
  }
}

TEST(DoorStart, FirstAndSecondVisitWithTheMenuAndTheFarewell) {
  DoorDir dir;
  dir.write_config("PCB", "Test Board");
  write_door_sys(dir, DoorSys{});
  write_menu(dir, {Selection{}});
  {
    DoorRun door(dir);
    std::string welcome = door.expect("To Continue");
    EXPECT_NE(welcome.find(" Trivia Quiz & Poll Door "), std::string::npos);
    EXPECT_NE(welcome.find(kEsc + "[23;1H" + kEsc + "[0;1;33m"), std::string::npos);
    door.send(" ");
    std::string menu = door.expect_input("] = Help : ");
    const std::string header =
        kEsc + "[2J" + kEsc + "[H" + kEsc + "[0;1;37m" + std::string(23, ' ') + "Z-T Door" + kEsc +
        "[0;1;33m" + "  Menu of Quizzes & Polls\r\n" + kEsc + "[0;1;37m" + std::string(20, ' ') +
        "*" + kEsc + "[0;1;32m" + " Indicates Items You Have Responded To\r\n" + kEsc + "[0;37m" +
        std::string(5, ' ') +
        " #     Name                            Type  Quest   Resp    Date\r\n";
    EXPECT_NE(menu.find(header), std::string::npos) << menu;
    const std::string row = kEsc + "[0;37m    " + kEsc + "[0;1;33;47m" + "  1 " + kEsc +
                            "[0;1;36;47m" + "   " + kEsc + "[0;1;37;47m" + " " +
                            padded("Test Quiz", 30) + "  " + kEsc + "[0;34;47m" +
                            "Quiz      2      0  01/05/93 \r\n";
    EXPECT_NE(menu.find(row), std::string::npos) << menu;
    EXPECT_NE(menu.find(kEsc + "[23;1H" + kEsc + "[0;1;33m[" + kEsc + "[0;1;31m60 mins" + kEsc +
                        "[0;1;33m] " + kEsc + "[0;1;32mZ-T Door" + kEsc + "[0;1;33m Command [" +
                        kEsc + "[0;1;31m?" + kEsc + "[0;1;33m] = Help : "),
              std::string::npos)
        << menu;
    door.send("q\r");
    std::string bye = door.expect("Returning You To Test Board.\r\n\r\n");
    EXPECT_NE(bye.find("This Door Is Another Fine Production Of Morvane."), std::string::npos);
    EXPECT_EQ(door.wait_exit(), 0);
  }
  EXPECT_EQ(dir.read_file("ZTUSERS.DAT"), padded("JOHN SMITH", 25));

  // The second visit finds the caller again; an answered selection is marked.
  dir.write_file("TESTQ.RES", response_bytes(1, "AB", 1, 0));
  DoorRun again(dir);
  past_welcome(again);
  std::string menu = again.expect_input("] = Help : ");
  EXPECT_NE(menu.find(kEsc + "[0;1;36;47m" + " * "), std::string::npos) << menu;
  EXPECT_NE(menu.find("Quiz      2      1  01/05/93"), std::string::npos) << menu;
  again.send("Q\r");
  EXPECT_EQ(again.wait_exit(), 0);
  EXPECT_EQ(dir.read_file("ZTUSERS.DAT"), padded("JOHN SMITH", 25));
}

// A name longer than the caller file's field is stored cut, and found again
// on the next call: one record, the answered mark, no second attempt, a rank.
TEST(DoorStart, ACallerWithALongNameKeepsOneRecord) {
  DoorDir dir;
  dir.write_config("PCB", "Test Board");
  DoorSys sys;
  sys.user = "BARTHOLOMEW MONTGOMERY-FITZWILLIAM";  // 34 characters
  write_door_sys(dir, sys);
  write_menu(dir, {Selection{}});
  DoorRun::Options telnet;
  telnet.telnet = true;
  const std::string enter("\r\0", 2);
  {
    DoorRun first(dir, telnet);
    past_welcome(first);
    first.expect_input("] = Help : ");
    first.send("Q" + enter);
    EXPECT_EQ(first.wait_exit(), 0);
  }
  EXPECT_EQ(dir.read_file("ZTUSERS.DAT"), "BARTHOLOMEW MONTGOMERY-FI");
  dir.write_file("TESTQ.RES", response_bytes(1, "AA", 2, 0));  // the caller took the quiz

  DoorRun again(dir, telnet);
  past_welcome(again);
  EXPECT_NE(again.expect_input("] = Help : ").find(kEsc + "[0;1;36;47m * "), std::string::npos);
  again.send("1" + enter);
  const std::string selection = again.expect_input("] = Quit : ");
  EXPECT_EQ(selection.find("]ake Quiz"), std::string::npos) << selection;
  again.send("S" + enter);
  const std::string top = again.expect_input("] = Quit : ");
  EXPECT_NE(top.find(kEsc + "[0;1;5;33m" + std::string(23, ' ') + "BARTHOLOMEW MONTGOMERY-FI"),
            std::string::npos)
      << top;
  // Cleared and homed, so a VT100-class terminal draws it from the top too.
  EXPECT_EQ(top.find("S\r\n" + kEsc + "[2J" + kEsc + "[H" + kEsc + "[0;1;32m"), 0u) << top;
  EXPECT_NE(top.find("You Rank " + kEsc + "[0;1;31m1st\r\n"), std::string::npos) << top;
  again.send(enter);
  again.expect_input("] = Help : ");
  again.send("Q" + enter);
  EXPECT_EQ(again.wait_exit(), 0);
  EXPECT_EQ(dir.read_file("ZTUSERS.DAT"), "BARTHOLOMEW MONTGOMERY-FI");
}

TEST(DoorStart, GoodbyeOnlyOnGapAndTheHelpScreen) {
  for (const std::string type : {"GAP", "PCB"}) {
    SCOPED_TRACE(type);
    DoorDir dir;
    dir.write_config(type);
    DoorSys sys;
    sys.bbs_dir = "BBS";
    write_door_sys(dir, sys);
    write_menu(dir, {});
    DoorRun door(dir);
    past_welcome(door);
    door.expect_input("] = Help : ");
    door.send("?\r");
    std::string help = door.expect("To Continue");
    EXPECT_NE(help.find(std::string(29, ' ') + "Z-T Door Command Menu\r\n"), std::string::npos);
    EXPECT_NE(help.find(kEsc + "[0;1;34m" + std::string(11, ' ') + "[" + kEsc + "[0;1;33mQ" + kEsc +
                        "[0;1;34m] " + kEsc + "[0;1;36mQuit Back To Test Board\r\n"),
              std::string::npos)
        << help;
    bool gap = type == "GAP";
    EXPECT_EQ(help.find("Goodbye - Terminate Your Connection.") != std::string::npos, gap);
    door.send(" ");
    std::string menu = door.expect_input("] = Help : ");
    EXPECT_NE(menu.find("Menu File Is Empty... "), std::string::npos);
    // Three and a half minutes in the door when the caller says goodbye.
    door.set_clock("1993-01-05 12:03:30");
    door.send("G\r");
    if (gap) {
      std::string bye = door.expect(" Mins.");
      EXPECT_NE(bye.find("\r\n" + kEsc + "[0;1;33mThanks For Calling Test Board, " + kEsc +
                         "[0;1;37mJohn\r\n\r\n" + kEsc + "[0;1;36mTime Online : 3 Mins."),
                std::string::npos)
          << bye;
      EXPECT_EQ(door.wait_exit(), 62);
    } else {
      door.expect_input("] = Help : ");  // nothing happened: the menu again
      door.send("Q\r");
      EXPECT_EQ(door.wait_exit(), 0);
    }
  }
}

TEST(DoorStart, MenuPagesEvery15RowsAndShowsTwoDigits) {
  DoorDir dir;
  dir.write_config("PCB");
  write_door_sys(dir, DoorSys{});
  std::vector<Selection> many;
  for (int i = 1; i <= 101; ++i) {
    Selection s;
    s.name = "Selection " + std::to_string(i);
    s.disk = "S" + std::to_string(i);
    s.questions = i == 100 ? 1 : -1;  // question files matter only for row 100
    many.push_back(s);
  }
  write_menu(dir, many);
  DoorRun door(dir);
  past_welcome(door);
  std::string page = door.expect("More? ");
  EXPECT_NE(page.find(" 14 "), std::string::npos);
  EXPECT_EQ(page.find(" 15 "), std::string::npos);
  door.expect_input(" = Yes : ");
  door.send("\r");
  for (int more = 0; more < 5; ++more) {
    door.expect_input(" = Yes : ");
    door.send("\r");
  }
  std::string last = door.expect_input("] = Help : ");
  EXPECT_NE(last.find(kEsc + "[0;1;33;44m" + " 00 "), std::string::npos) << last;  // row 100
  EXPECT_NE(last.find(kEsc + "[0;1;33;47m" + " 01 "), std::string::npos) << last;  // row 101
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);

  // N ends the listing after row 14.
  DoorRun short_list(dir);
  past_welcome(short_list);
  short_list.expect_input(" = Yes : ");
  short_list.send("N\r");
  std::string rest = short_list.expect_input("] = Help : ");
  EXPECT_EQ(rest.find(" 15 "), std::string::npos);
  short_list.send("Q\r");
  EXPECT_EQ(short_list.wait_exit(), 0);
}

TEST(DoorStart, SelectionScreenPromptsForEachKindOfCaller) {
  const std::string take = kEsc + "[0;1;33m[" + kEsc + "[0;1;31mT" + kEsc + "[0;1;33m]ake Quiz";
  const std::string take_poll =
      kEsc + "[0;1;33m[" + kEsc + "[0;1;31mT" + kEsc + "[0;1;33m]ake Poll";
  const std::string review = kEsc + "[0;1;33m[" + kEsc + "[0;1;31mS" + kEsc +
                             "[0;1;33m]cores Or [" + kEsc + "[0;1;31mR" + kEsc + "[0;1;33m]esults?";
  const std::string quit =
      kEsc + "[0;1;33m [" + kEsc + "[0;1;31mEnter" + kEsc + "[0;1;33m] = Quit : ";
  struct Case {
    const char* what;
    std::string user;
    bool answered;
    std::string prompt;
    char type = 'Q';
  };
  const Case cases[] = {
      {"has not answered", "JOHN SMITH", false, take + quit},
      {"sysop, has not answered", "SYSOP", false, take + ", " + review + quit},
      {"has answered", "JOHN SMITH", true, review + quit},
      {"a poll, not answered", "JOHN SMITH", false, take_poll + quit, 'P'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DoorDir dir;
    dir.write_config("PCB");
    DoorSys sys;
    sys.user = c.user;
    write_door_sys(dir, sys);
    Selection selection;
    selection.type = c.type;
    write_menu(dir, {selection});
    if (c.answered) dir.write_file("TESTQ.RES", response_bytes(1, "AA", 2, 0));
    DoorRun door(dir);
    past_welcome(door);
    door.expect_input("] = Help : ");
    door.send("1\r");
    std::string screen = door.expect_input("] = Quit : ");
    EXPECT_NE(screen.find(kEsc + "[0;1;34mA tag line\r\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find(kEsc + "[0;36mSelection : " + kEsc + "[0;1;37m#1 " + kEsc +
                          "[0;1;32mTest Quiz" + kEsc + "[0;36m   Questions : " + kEsc +
                          "[0;1;36m2\r\n\r\n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("mins" + kEsc + "[0;1;33m] " + kEsc + "[0;1;32mZ-T Door " + c.prompt),
              std::string::npos)
        << screen;
    door.send("X\r");
    EXPECT_NE(door.expect_input("] = Quit : ").find("Invalid Command..."), std::string::npos);
    door.send("\r");
    door.expect_input("] = Help : ");
    door.send("Q\r");
    EXPECT_EQ(door.wait_exit(), 0);
  }
}

// What a damaged selection rules out is taking it; its scores and results
// need no question file, or only the questions it holds.
TEST(DoorStart, DamagedSelectionsRefuseOnlyTakingThem) {
  DoorDir dir;
  dir.write_config("PCB");
  write_door_sys(dir, DoorSys{});  // JOHN SMITH
  dir.write_file("ZTUSERS.DAT", padded("JOHN SMITH", 25));
  Selection missing;
  missing.disk = "GONE";
  missing.questions = -1;
  missing.listed_questions = 3;
  Selection short_file;
  short_file.disk = "SHORT";
  short_file.questions = 1;
  short_file.listed_questions = 2;
  Selection no_answers;  // questions that offer no letter to type
  no_answers.disk = "EMPTY";
  no_answers.answers = 0;
  Selection timed_no_answers = no_answers;
  timed_no_answers.disk = "TIMED";
  timed_no_answers.questions = 1;
  timed_no_answers.timed = 'Y';
  timed_no_answers.seconds = 1;
  write_menu(dir, {missing, short_file, no_answers, timed_no_answers});
  const std::string answered = response_bytes(1, "AB", 1, 0);
  dir.write_file("GONE.RES", answered);
  dir.write_file("SHORT.RES", answered);
  DoorRun::Options telnet;
  telnet.telnet = true;
  DoorRun door(dir, telnet);
  past_welcome(door);
  const std::string enter("\r\0", 2);
  auto choose = [&](const std::string& line, const std::string& next = "] = Quit : ") {
    door.send(line + enter);
    return door.expect_input(next);
  };
  const std::string refused = "Sorry, That Selection Is Not Available Right Now...";

  // Answered, though its question file is gone: the top ten, and a results
  // walk over no questions that says so before the summary.
  door.expect_input("] = Help : ");
  choose("1");
  EXPECT_NE(choose("S").find("You Rank "), std::string::npos);
  std::string results = choose("R");
  EXPECT_EQ(results.find("Ques #"), std::string::npos) << results;
  EXPECT_NE(results.find("Only 0 Of 3 Questions Were Found..."), std::string::npos) << results;
  EXPECT_NE(results.find("Quiz Avg : "), std::string::npos) << results;
  choose("", "] = Help : ");

  // Short: the walk shows the one question there is, without a Next prompt.
  choose("2");
  results = choose("R");
  EXPECT_NE(results.find("Ques #" + kEsc + "[0;1;33m1" + kEsc + "[0;36m Of " + kEsc + "[0;1;33m2"),
            std::string::npos)
      << results;
  EXPECT_EQ(results.find("] = Next : "), std::string::npos);
  EXPECT_NE(results.find("Only 1 Of 2 Questions Were Found..."), std::string::npos) << results;
  choose("", "] = Help : ");

  // Not answered: T is refused, and the caller stays at the selection.
  choose("3");
  EXPECT_NE(choose("T").find(refused), std::string::npos);
  choose("", "] = Help : ");

  // Timed, a question without answers just runs out of time.
  choose("4");
  door.send("T" + enter);
  door.expect("Time Is Up!!!");
  door.expect_input("] = Quit : ");
  choose("", "] = Help : ");
  door.send("Q" + enter);
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_EQ(door.received().find(refused), door.received().rfind(refused));  // only once
  EXPECT_FALSE(dir.exists("GONE.QUE"));
  EXPECT_EQ(dir.read_file("GONE.RES"), answered);
  EXPECT_FALSE(dir.exists("EMPTY.RES"));
  EXPECT_EQ(dir.read_file("TIMED.RES"), response_bytes(1, "#", 0, 0));
}

TEST(DoorStart, AMenuOfRandomBytesIsListedAndOpenedWithoutDamage) {
  DoorDir dir;
  dir.write_config("PCB");
  write_door_sys(dir, DoorSys{});
  std::string noise;
  uint32_t seed = 12345;
  for (int i = 0; i < 54 * 3 + 7; ++i) {  // three records and a torn fourth
    seed = seed * 1103515245 + 12345;
    noise += static_cast<char>(seed >> 24);
  }
  dir.write_file("ZTMENU.DAT", noise);
  DoorRun door(dir);
  door.expect("To Continue");
  door.send(" ");
  std::string menu = door.expect_input("] = Help : ");
  EXPECT_NE(menu.find("  3 "), std::string::npos);
  EXPECT_EQ(menu.find("  4 "), std::string::npos);
  door.send("1\r");
  door.expect_input("] = Quit : ");
  door.send("T\r");
  door.expect_input("] = Quit : ");
  door.send("\r");
  door.expect_input("] = Help : ");
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_EQ(dir.read_file("ZTMENU.DAT"), noise);
}

TEST(DoorStart, UnforeseenErrorsEndInTheFatalHandler) {
  DoorDir dir;
  dir.write_config("PCB");
  write_door_sys(dir, DoorSys{});
  std::filesystem::create_directory(dir.file_path("ZTUSERS.DAT"));  // cannot be a record file
  DoorRun door(dir);
  std::string text = door.expect("path/file access error.\r\n\r\n");
  EXPECT_NE(text.find("\r\n\r\nFatal Program Error.  Runtime Error # =  75\r\n\r\n\r\n\r\n"
                      "This is a path/file access error.\r\n\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(door.wait_exit(), 0);
}

TEST(DoorStart, ShortConfigurationIsInputPastEnd) {
  DoorDir dir;
  dir.write_lines("ZTDOOR.CFG", {".", "Test Board", "PCB", "reserved"});  // no line 5
  write_door_sys(dir, DoorSys{});
  DoorRun door(dir);
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_NE(door.screen_text().find("Runtime Error # =  62"), std::string::npos)
      << door.screen_text();
  EXPECT_NE(door.screen_text().find("The door is attempting to read past the end of a file."),
            std::string::npos);
}

}  // namespace

namespace {

TEST(DoorStart, CommandsAtThePrompt) {
  DoorDir dir;
  dir.write_config("PCB");
  write_door_sys(dir, DoorSys{});
  std::vector<Selection> twelve;
  for (int i = 1; i <= 12; ++i) {
    Selection s;
    s.name = "Pick " + std::to_string(i);
    s.disk = "P" + std::to_string(i);
    twelve.push_back(s);
  }
  write_menu(dir, twelve);
  DoorRun::Options telnet;  // as most callers come: their Backspace key sends DEL
  telnet.telnet = true;
  DoorRun door(dir, telnet);
  door.expect("To Continue");
  door.send(" ");
  struct Case {
    const char* typed;
    std::string echoed;  // what the caller sees of the typing
    const char* opens;   // the selection line that follows, or "" for the menu again
  };
  const Case cases[] = {
      {"0\r", "0", ""},
      {"13\r", "13", ""},
      {"X3\r", "X3", ""},
      {"G\r", "G", ""},
      {"12\r", "12", "#12 "},
      {"3X\r", "3X", "#3 "},
      {"7a9\r", "7A", "#7 "},          // a third character is refused, letters upper-cased
      {"12\x7f\r", "12\b \b", "#1 "},  // DEL is Backspace
      {"12\b\r", "12\b \b", "#1 "},
      {"\x7f"
       "5\r",
       "5", "#5 "},  // nothing to erase yet
      {"\r", "", ""},
  };
  door.expect_input("] = Help : ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    door.send(c.typed);
    if (*c.opens != '\0') {
      std::string screen = door.expect_input("] = Quit : ");
      EXPECT_EQ(screen.find(c.echoed + "\r\n"), 0u) << screen;
      EXPECT_NE(screen.find(c.opens), std::string::npos) << screen;
      door.send("\r");
    }
    std::string menu = door.expect_input("] = Help : ");
    if (*c.opens == '\0') {
      EXPECT_EQ(menu.find(c.echoed + "\r\n"), 0u) << menu;
      EXPECT_EQ(menu.find("Selection : "), std::string::npos) << menu;
    }
  }
  door.send("q\r");
  EXPECT_EQ(door.wait_exit(), 0);
}

// A PCB board with one quiz, its caller at the command prompt.
struct AtCommandPrompt {
  struct Board {
    DoorDir dir;
    Board() {
      dir.write_config("PCB", "Test Board");
      write_door_sys(dir, DoorSys{});
      write_menu(dir, {Selection{}});
    }
  } board;
  DoorRun door{board.dir};
  AtCommandPrompt() {
    past_welcome(door);
    door.expect_input("] = Help : ");
  }
};

// A caller who drops at a prompt is noticed at once, not at the idle limit:
// the clock here never moves, so only the carrier can end this call.
TEST(DoorStart, HangUpAtTheCommandPromptEndsTheCall) {
  AtCommandPrompt at;
  DoorRun& door = at.door;
  door.hang_up();
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_NE(door.screen_text().find("Lost Carrier!"), std::string::npos) << door.screen_text();
}

// A prompt throws away what the caller typed before it was asked: keys sent
// with the Enter that left the selection screen never open a selection.
TEST(DoorStart, KeysTypedAheadOfThePromptAreDropped) {
  AtCommandPrompt at;
  DoorRun& door = at.door;
  door.send("1\r");
  door.expect_input("] = Quit : ");
  door.send("\r1\r");
  door.expect_input("] = Help : ");
  door.send("Q\r");
  const std::string rest = door.expect("Returning You To Test Board.");
  EXPECT_EQ(rest.find("Selection : "), std::string::npos) << rest;
  EXPECT_EQ(door.wait_exit(), 0);
}

}  // namespace
