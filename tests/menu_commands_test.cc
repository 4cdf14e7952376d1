// The menu kept from a script: ztsysop add, list and remove write what its
// screens write (adding from disk, deleting), and refuse what they refuse,
// leaving the menu as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/menu_file.h"
#include "common/testing/question_bytes.h"
#include "tests/command_run.h"
#include "tests/door_harness.h"

namespace {

DoorRun::Options sysop_at_console(const std::string& keys) {
  return local_tool_at_console("ztsysop", keys);
}

// A quiz worth points, a poll, and a response file left from an earlier quiz.
void write_files(const DoorDir& dir) {
  dir.write_file("TRIVIA.QUE", header_bytes("Trivia") +
                                   record_bytes({"First?"}, {"Yes", "No"}, 'A', 10) +
                                   record_bytes({"Second?"}, {"Red", "Blue"}, 'B', 20));
  dir.write_file("COLOUR.QUE", header_bytes("") + record_bytes({"Best?"}, {"Red", "Blue"}, '*', 0));
  dir.write_file("TRIVIA.RES", "left from an earlier trivia");
}

TEST(MenuCommands, AddAndRemoveWriteWhatTheScreensWrite) {
  DoorDir screens;
  write_files(screens);
  const std::string keys =
      "A\nD\ntrivia\nTrivia Night\nn\ny\n30\ny\nn\n"  // answers hidden, 30 seconds
      "A\nD\ncolour\nBest Colour\ny\nn\n"
      "A\nD\ntrivia\n\n\nq\n";  // already on the menu; the same once more, then leave
  ASSERT_EQ(DoorRun(screens, sysop_at_console(keys)).wait_exit(), 0);

  DoorDir dir;
  write_files(dir);
  const CommandRun trivia =
      run_in(dir, "ztsysop",
             {"add", "trivia", "--title", "Trivia Night", "--hide-answers", "--timed", "30"});
  EXPECT_EQ(trivia.exit_code, 0) << trivia.error_output;
  EXPECT_EQ(trivia.output, "1\n");
  EXPECT_EQ(run_in(dir, "ztsysop", {"add", "COLOUR", "--title=Best Colour"}).output, "2\n");
  EXPECT_EQ(dir.read_file("ZTMENU.DAT"), screens.read_file("ZTMENU.DAT"));
  EXPECT_FALSE(dir.exists("TRIVIA.RES"));

  const CommandRun list = run_in(dir, "ztsysop", {"list"});
  EXPECT_EQ(list.output,
            " 1 Trivia Night                   Quiz  2   No Yes   30 01/05/93   TRIVIA\n"
            " 2 Best Colour                    Poll  1  n/a n/a  n/a 01/05/93   COLOUR\n");
  const CommandRun json = run_in(dir, "ztsysop", {"list", "--json"});
  EXPECT_NE(json.output.find(R"("number": 1,
    "name": "Trivia Night",
    "type": "quiz",
    "questions": 2,
    "show_answers": false,
    "points": true,
    "timed": true,
    "seconds": 30,
    "date": "01/05/93",
    "file": "TRIVIA")"),
            std::string::npos)
      << json.output;

  // Removing selection 1 at the screen and from the command line.
  ASSERT_EQ(DoorRun(screens, sysop_at_console("D\n1\ny\ny\n \nq\n")).wait_exit(), 0);
  const CommandRun removed = run_in(dir, "ztsysop", {"remove", "1"});
  EXPECT_EQ(removed.exit_code, 0) << removed.error_output;
  EXPECT_EQ(removed.output, "");
  EXPECT_EQ(dir.read_file("ZTMENU.DAT"), screens.read_file("ZTMENU.DAT"));
  EXPECT_EQ(dir.read_file("ZTMENU.DAT").size(), MenuRecord::kSize);
  EXPECT_TRUE(dir.exists("TRIVIA.QUE"));
}

TEST(MenuCommands, RefusalsLeaveTheMenuAsItWas) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"add", "trivia", "--title", "Again"},
       "ztsysop: ZTMENU.DAT: TRIVIA is already on the menu as selection 1\n"},
      {{"add", "nothere", "--title", "Missing"}, "ztsysop: NOTHERE.QUE: file not found\n"},
      {{"add", "colour"}, "ztsysop: add: --title TEXT is needed (1 to 30 characters)\n"},
      {{"add", "colour", "--title", std::string(31, 'x')},
       "ztsysop: --title: 30 characters at most, not 31\n"},
      {{"add", "colour", "--title", "Poll", "--timed", "20"},
       "ztsysop: COLOUR.QUE: a poll; --hide-answers and --timed are for quizzes\n"},
      {{"add", "trivia.que", "--title", "Dot"},
       "ztsysop: TRIVIA.QUE: not a DOS base name (1 to 8 characters, no extension)\n"},
      {{"add", "colour", "--title", "Fast", "--timed", "61"},
       "ztsysop: --timed takes a whole number from 1 to 60, not \"61\"\n"},
      {{"remove", "2"}, "ztsysop: ZTMENU.DAT: no selection \"2\" (the menu has 1 selection)\n"},
      {{"remove", "0"}, "ztsysop: ZTMENU.DAT: no selection \"0\" (the menu has 1 selection)\n"},
      {{"list", "--xml"}, "ztsysop: unexpected argument \"--xml\"\n"},
      {{"erase"},
       "ztsysop: unknown command \"erase\" (list, add, remove or report; see ztsysop "
       "--help)\n"},
  };
  DoorDir dir;
  write_files(dir);
  ASSERT_EQ(run_in(dir, "ztsysop", {"add", "trivia", "--title", "Trivia"}).exit_code, 0);
  dir.write_file("TRIVIA.RES", "answers since");
  const std::string menu = dir.read_file("ZTMENU.DAT");
  for (const auto& c : cases) {
    const CommandRun run = run_in(dir, "ztsysop", c.args);
    EXPECT_EQ(run.exit_code, 1) << c.error;
    EXPECT_EQ(run.error_output, c.error);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(dir.read_file("ZTMENU.DAT"), menu) << c.error;
    EXPECT_EQ(dir.read_file("TRIVIA.RES"), "answers since") << c.error;
  }
}

}  // namespace
